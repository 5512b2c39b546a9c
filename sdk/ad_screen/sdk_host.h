#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace sdk {

// Where the stand-ins keep their timers and their on-screen objects: one
// hidden object that survives scene loads, made on first use in the current
// world. Callbacks run later on the main thread, in unscaled time (an ad
// loads while the game is paused), never inside the call that asked.
class SdkHost {
public:
    static engine::GameObject& Object();
    // `fn` runs `seconds` from now (at the earliest in the next frame's
    // delayed-call phase); dropped with the world.
    static void After(float seconds, std::function<void()> fn);
};

}  // namespace sdk
