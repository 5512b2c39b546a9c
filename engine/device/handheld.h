#pragma once

#include <functional>

namespace engine {

// The device's vibration motor.
class Handheld {
public:
    // One short buzz through the first haptic device, when there is one;
    // otherwise nothing. It never fails.
    static void Vibrate();
    // Replaces the haptic motor (tests, scripted runs); an empty function restores it.
    using Vibrator = std::function<void()>;
    static void SetVibrator(Vibrator vibrator);
};

}  // namespace engine
