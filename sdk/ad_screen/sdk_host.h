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

// The timers of one stand-in, which its next configuration cancels: a
// callback asked for before the last Restart() does nothing when it comes
// due, as a fresh app run would have forgotten it. Keep one for the life of
// the program (a function-local static).
class SdkTimers {
public:
    void Restart() { ++run_; }
    // `fn` runs `seconds` from now through SdkHost::After, unless Restart() came in between.
    void After(float seconds, std::function<void()> fn);

private:
    int run_ = 0;
};

}  // namespace sdk
