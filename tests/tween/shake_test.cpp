/*
 * Checks shake tweens: a shake stays within its strength, returns to where it began, and divides
 * its time into segments as its options say. Some tests start a shake through Tween and step the
 * world frame by frame. Others build a ShakeTween directly and either apply chosen shares of its
 * duration or just read its segment count. Offsets are measured from the pose held before the
 * shake, so the tests keep that pose first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

using ShakeTest = testing_support::TestWorld;

}  // namespace

TEST_F(ShakeTest, APositionShakeStaysInItsStrengthBoxAndEndsExactlyWhereItBegan) {
    struct Case {
        bool fadeOut;
        bool snapping;
    };
    const Vector3 start(2, 3, 4);
    // Different strengths per axis show that the limits apply separately; with 0 on z, the object
    // must not leave its z.
    const Vector3 strength(0.5f, 3.0f, 0.0f);
    for (const Case& c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.fadeOut ? "fade" : "steady") + (c.snapping ? " snapped" : ""));
        Random::InitState(7);  // the same jolts for every case
        Transform& t = *world.CreateGameObject("shaker")->transform();
        t.SetPosition(start);
        bool completed = false;
        Tween::ShakePosition(t, 0.5f, strength, {.vibrato = 10, .randomness = 90, .snapping = c.snapping,
                                                 .fadeOut = c.fadeOut})
            .OnComplete([&] { completed = true; });
        float widest = 0.0f;
        // 0.5 s are 30 frames: 29 are checked for bounds here, and the 30th has to complete and
        // restore the start exactly.
        for (int frame = 0; frame < 29; ++frame) {
            Step();
            const Vector3 offset = t.position() - start;
            for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(offset[axis]), strength[axis] + 1e-5f);
            if (c.snapping) {
                EXPECT_EQ(offset, glm::round(offset));
            }
            widest = std::max(widest, std::abs(offset.y));
        }
        EXPECT_FALSE(completed);
        Step();
        EXPECT_TRUE(completed);
        EXPECT_EQ(t.position(), start);
        EXPECT_GE(widest, 0.5f);  // it did shake
    }
}

TEST_F(ShakeTest, SegmentsTurnBackShrinkAndLengthenWithFadeOut) {
    Transform& t = *world.CreateGameObject("shaker")->transform();
    const float duration = 0.5f;
    struct Case {
        bool fadeOut;
        // With fade-out the five segments last 1, 2, 3, 4 and 5 fifteenths of the time, so they
        // end at 1, 3, 6, 10 and 15 fifteenths. Steady segments last a fifth each.
        float ends[5];   // when each segment ends, as a share of the duration
        // Fading takes a fifth off at each segment (1, 0.8, 0.6, 0.4) while the sign flips; the
        // last segment goes back to 0.
        float sizes[5];  // each offset against the first, signed
    };
    const Case cases[] = {
        {true, {1 / 15.f, 3 / 15.f, 6 / 15.f, 10 / 15.f, 1}, {1, -0.8f, 0.6f, -0.4f, 0}},
        {false, {0.2f, 0.4f, 0.6f, 0.8f, 1}, {1, -1, 1, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fadeOut ? "fade" : "steady");
        // With no randomness every jolt points straight back along the last.
        ShakeTween shake(t, ShakeTween::Property::Position, duration, Vector3(1, 2, 3),
                         {.vibrato = 10, .randomness = 0, .snapping = false, .fadeOut = c.fadeOut});
        // With linear easing the share given to Apply is the share of the duration, so segment
        // ends can be hit exactly.
        shake.ease = Ease::Linear;
        ASSERT_EQ(shake.segmentCount(), 5);
        shake.Apply(c.ends[0]);
        const Vector3 first = t.position();
        // Without a real first jolt, the comparisons below would hold trivially at zero.
        EXPECT_GT(glm::length(first), 0.1f);
        for (int i = 1; i < 5; ++i) {
            shake.Apply(c.ends[i]);
            for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(t.position()[axis], first[axis] * c.sizes[i], 1e-4f);
        }
    }
}

TEST_F(ShakeTest, SegmentCountFollowsVibratoTimesDurationWithAtLeastTwo) {
    Transform& t = *world.CreateGameObject("shaker")->transform();
    struct Case {
        int vibrato;
        float duration;
        int segments;
    };
    // 10 x 0.3 gives 3 segments; 10 x 0.1 gives 1 and is raised to 2, as is a vibrato of 0.
    for (const Case& c : {Case{10, 0.5f, 5}, Case{10, 0.3f, 3}, Case{10, 0.1f, 2}, Case{0, 1.0f, 2}, Case{3, 2.0f, 6}}) {
        ShakeTween shake(t, ShakeTween::Property::Position, c.duration, Vector3(1.0f), {.vibrato = c.vibrato});
        EXPECT_EQ(shake.segmentCount(), c.segments) << c.vibrato << " x " << c.duration;
    }
}

TEST_F(ShakeTest, ARotationShakeTurnsWithinItsStrengthAndComesBack) {
    Transform& t = *world.CreateGameObject("shaker")->transform();
    t.SetEulerAngles(Vector3(0, 30, 0));
    const Quaternion start = t.rotation();
    Tween::ShakeRotation(t, 0.3f, Vector3(0, 50, 0), {.vibrato = 10, .randomness = 90, .fadeOut = false});
    float widest = 0.0f;
    for (int frame = 0; frame < 18; ++frame) {
        Step();
        // Undoing the start rotation leaves just the turn added by the shake, whose angle can be
        // held against the strength.
        const Quaternion turn = glm::inverse(start) * t.rotation();
        const float degrees = glm::degrees(glm::angle(turn));
        EXPECT_LE(degrees, 50.0f + 1e-2f);
        // Only about y: the turn's axis has no x or z part.
        if (degrees > 1.0f) {
            // Near zero the axis of a turn is ill-defined, so turns up to one degree are skipped.
            // The absolute value accepts both directions about y.
            EXPECT_NEAR(std::abs(glm::axis(turn).y), 1.0f, 1e-3f);
        }
        widest = std::max(widest, degrees);
    }
    EXPECT_GT(widest, 20.0f);
    EXPECT_NEAR(glm::angle(glm::inverse(start) * t.rotation()), 0.0f, 1e-3f);
}
