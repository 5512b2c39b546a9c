#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// A castle at the end of an ordinary track: its door, scaled open when the
// guards come out, and the spot at its foot the victory hero jumps to. The
// theme in use hands both to the level controller.
class Castel : public engine::Component {
public:
    engine::Ref<engine::GameObject> door;
    engine::Ref<engine::GameObject> posWin;
};
