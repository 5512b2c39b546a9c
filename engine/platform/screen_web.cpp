/*
 * A constant yes: drawing here must scale window units to pixels.
 */
#include "engine/platform/screen.h"

namespace engine {

bool WindowDrawsAtDevicePixelRatio() { return true; }

}  // namespace engine
