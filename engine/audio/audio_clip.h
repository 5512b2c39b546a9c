#pragma once

#include "engine/serialize/asset_handle.h"

namespace engine {

// A sound by name, as editor data writes it: "coin" is sounds/coin.wav in the
// data folder, "ui/tap" is sounds/ui/tap.wav. Cheap to copy; the audio system
// loads the samples the first time the clip is played or preloaded.
using AudioClip = AudioClipHandle;

}  // namespace engine
