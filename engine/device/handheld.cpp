/*
 * Sends a buzz to the replacement kept in one function-local static, or to the platform's motor
 * while that function is empty.
 */
#include "engine/device/handheld.h"

#include <utility>

#include "engine/platform/vibration.h"

namespace engine {

namespace {

Handheld::Vibrator& Replacement() {
    static Handheld::Vibrator vibrator;
    return vibrator;
}

}  // namespace

void Handheld::Vibrate() {
    if (const Vibrator& vibrator = Replacement()) {
        vibrator();
    } else {
        VibrateOnce();
    }
}

void Handheld::SetVibrator(Vibrator vibrator) { Replacement() = std::move(vibrator); }

}  // namespace engine
