#pragma once

namespace engine {

// The two clocks. Scaled time drives physics, updates, routine waits, named
// invokes and tweens; unscaled time keeps running at time scale 0.
struct Time {
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static inline float time = 0.0f;
    static inline float deltaTime = 0.0f;
    static inline float unscaledTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static float realtimeSinceStartup() { return unscaledTime; }
    static void Reset() {
        time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0.0f;
        fixedDeltaTime = 0.02f;
        timeScale = 1.0f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
