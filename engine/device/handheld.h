#pragma once

#include <functional>

namespace engine {

// The device's vibration motor.
class Handheld {
public:
    // One short buzz of the host's motor (engine/platform's VibrateOnce), or
    // of the replacement when one is set. It never fails.
    static void Vibrate();
    // Replaces the haptic motor (tests, scripted runs); an empty function restores it.
    using Vibrator = std::function<void()>;
    static void SetVibrator(Vibrator vibrator);
};

}  // namespace engine
