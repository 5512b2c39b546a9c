/*
 * Checks EvaluateEase against a table of hand-worked values and against the shape of the less
 * regular curves. The table test pins the start, middle and end of the curves along with their
 * enum numbers. The others cover bad input, the overshoot of the Back curves, and the number of
 * turns in the Flash curves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/ease.h"

using namespace engine;

namespace {

// One row per ease, in enum order. In and Out partners mirror each other, so their halves add up
// to 1: InQuad 0.25 and OutQuad 0.75, or InBack -0.0876975 and OutBack 1.0876975.
struct EaseCase {
    Ease ease;
    float half;  // the value at t = 0.5
};

// Values at 0.5 worked out by hand from the curves' closed forms.
const EaseCase kCases[] = {
    {Ease::Unset, 0.75f},         {Ease::Linear, 0.5f},         {Ease::InSine, 0.2928932f},
    {Ease::OutSine, 0.7071068f},  {Ease::InOutSine, 0.5f},      {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},       {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},     {Ease::InOutCubic, 0.5f},     {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},    {Ease::InOutQuart, 0.5f},     {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},   {Ease::InOutQuint, 0.5f},     {Ease::InExpo, 0.03125f},
    {Ease::OutExpo, 0.96875f},    {Ease::InOutExpo, 0.5f},      {Ease::InCirc, 0.1339746f},
    {Ease::OutCirc, 0.8660254f},  {Ease::InOutCirc, 0.5f},      {Ease::InElastic, -0.015625f},
    {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f},  {Ease::InBack, -0.0876975f},
    {Ease::OutBack, 1.0876975f},  {Ease::InOutBack, 0.5f},      {Ease::InBounce, 0.234375f},
    {Ease::OutBounce, 0.765625f}, {Ease::InOutBounce, 0.5f},    {Ease::Flash, 0.5f},
    {Ease::InFlash, 0.75f},       {Ease::OutFlash, 0.25f},      {Ease::InOutFlash, 0.5f},
};

}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroPassesItsHalfwayValueAndEndsAtOne) {
    // A new ease without a row stops the test here.
    ASSERT_EQ(std::size(kCases), static_cast<std::size_t>(kEaseCount));
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const EaseCase& c = kCases[i];
        SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)));
        EXPECT_EQ(static_cast<int>(c.ease), static_cast<int>(i));  // the stored numbering
        // The ends are compared exactly, since a tween has to land on its end value without
        // rounding error.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
    }
}

TEST(EaseTest, UnknownNumbersAndOutOfRangeProgressFallBackSafely) {
    // Numbers outside the enum behave like Unset, whose halfway value is 0.75; progress outside 0
    // to 1 is held at the nearer end.
    EXPECT_FLOAT_EQ(EvaluateEase(static_cast<Ease>(99), 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EvaluateEase(static_cast<Ease>(-1), 0.5f), 0.75f);
    EXPECT_EQ(EvaluateEase(Ease::InBack, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(Ease::OutElastic, 2.0f), 1.0f);
}

TEST(EaseTest, BackCurvesOvershootAtTheirOuterEnds) {
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.1f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.9f), 1.0f);
}

TEST(EaseTest, FlashCurvesBlinkBetweenStartAndEndBeforeSettlingOnTheEnd) {
    for (Ease ease : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
        SCOPED_TRACE(static_cast<int>(ease));
        int turns = 0;
        float previous = 0.0f;
        float slope = 1.0f;
        for (int i = 1; i <= 1000; ++i) {
            const float v = EvaluateEase(ease, static_cast<float>(i) / 1000.0f);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            // A negative product means the value moved against the current direction; a flat step
            // gives zero and is not a turn.
            if ((v - previous) * slope < 0.0f) {
                ++turns;
                slope = -slope;
            }
            previous = v;
        }
        // Strokes meet at turns, so three strokes (up, down, up) would have two.
        EXPECT_EQ(turns, kFlashStrokes - 1);
    }
}
