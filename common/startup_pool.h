#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace GameCommon {

// When a pool manager creates the pools it lists for start-up.
enum class StartupPoolMode {
    WhenCreated = 0,
    WhenStarted = 1,
    CallManually = 2,
};

// A pool to fill in advance: `size` idle copies of the template.
struct StartupPool {
    int size = 0;
    engine::Ref<engine::GameObject> template_;
};

}  // namespace GameCommon
