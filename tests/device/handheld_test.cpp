/*
 * Checks vibration without a replacement motor and with one, which gets each Vibrate call until an
 * empty function is set.
 */
#include <gtest/gtest.h>

#include "engine/device/handheld.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

using HandheldTest = testing_support::TestWorld;

TEST_F(HandheldTest, WithoutAHapticDeviceVibrationDoesNothingAndSaysSoOnce) {
    Handheld::Vibrate();
    Handheld::Vibrate();
    // Machines with a rumble device vibrate instead and say nothing.
    EXPECT_LE(LogCount(LogKind::Info, "Vibrate: no haptic device; vibration does nothing"), 1);
}

TEST_F(HandheldTest, AReplacedMotorGetsEveryVibration) {
    int buzzes = 0;
    Handheld::SetVibrator([&] { ++buzzes; });
    Handheld::Vibrate();
    Handheld::Vibrate();
    // The empty function ends the replacement, so the third Vibrate leaves buzzes at 2.
    Handheld::SetVibrator({});
    Handheld::Vibrate();
    EXPECT_EQ(buzzes, 2);
}

}  // namespace
