/*
 * Checks the curve that runs through a list of points, first by itself and then as the route of a
 * tween. CatmullRomPath is queried by distance along the curve, which is what lets a tween hold a
 * constant speed over unevenly spaced points. The tween tests step a world and compare the
 * object's position, the waypoint callbacks and the completion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/catmull_rom_path.h"
#include "engine/tween/tween.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

using PathTest = testing_support::TestWorld;

const std::vector<Vector3> kFourPoints = {Vector3(0, 0, 0), Vector3(4, 2, 3), Vector3(0, 5, 8), Vector3(3, 1, 12)};

}  // namespace

TEST(CatmullRomPathTest, TheCurveGoesThroughEveryPointInOrder) {
    const CatmullRomPath path(kFourPoints);
    // Starts below zero so that the first point, at distance 0, passes the strictly-greater check.
    float previous = -1.0f;
    for (int i = 0; i < 4; ++i) {
        const float d = path.DistanceAtPoint(i);
        EXPECT_GT(d, previous);
        previous = d;
        const Vector3 p = path.PointAtDistance(d);
        EXPECT_NEAR(glm::distance(p, kFourPoints[static_cast<std::size_t>(i)]), 0.0f, 1e-4f) << "point " << i;
    }
    EXPECT_EQ(path.DistanceAtPoint(3), path.length());
    // Longer than the straight legs between the points, as a curve must be.
    float legs = 0.0f;
    for (std::size_t i = 1; i < 4; ++i) legs += glm::distance(kFourPoints[i - 1], kFourPoints[i]);
    EXPECT_GT(path.length(), legs);
    // Distances outside the curve are held at its end points.
    EXPECT_EQ(path.PointAtDistance(-1.0f), kFourPoints.front());
    EXPECT_EQ(path.PointAtDistance(path.length() + 1.0f), kFourPoints.back());
}

TEST(CatmullRomPathTest, RepeatedPointsAndSinglePointsDoNotBreakTheMeasure) {
    // The doubled point adds a leg of no length, so only the step from z = 1 to z = 5 counts: 4 in
    // all, and 2 along it is z = 3.
    const CatmullRomPath repeated({Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(1, 1, 5)});
    EXPECT_NEAR(repeated.length(), 4.0f, 1e-3f);
    EXPECT_EQ(repeated.DistanceAtPoint(1), 0.0f);
    EXPECT_NEAR(repeated.PointAtDistance(2.0f).z, 3.0f, 1e-3f);
    const CatmullRomPath single({Vector3(2, 0, 0)});
    EXPECT_EQ(single.length(), 0.0f);
    EXPECT_EQ(single.PointAtDistance(1.0f), Vector3(2, 0, 0));
}

TEST_F(PathTest, APathRunReportsEachPointOnceInOrderAtConstantSpeed) {
    // OutBack runs past 1 and comes back, so it would report the last point twice if crossings
    // were not tracked.
    for (Ease ease : {Ease::Linear, Ease::OutBack}) {
        SCOPED_TRACE(static_cast<int>(ease));
        Transform& ball = *world.CreateGameObject("ball")->transform();
        // Starts far from the path to show that creating the tween puts the ball on the first
        // point at once.
        ball.SetPosition(Vector3(50, 50, 50));
        std::vector<int> reached;
        Vector3 previous = ball.position();
        bool completed = false;
        Tween::Path(ball, kFourPoints, 2.0f, [&](int i) {
            reached.push_back(i);
            // Reported in the frame the object reaches the point.
            const Vector3 point = kFourPoints[static_cast<std::size_t>(i)];
            // If the point were farther from the last position than the ball is now, it would have
            // been reported too early.
            EXPECT_LE(glm::distance(previous, point), glm::distance(previous, ball.position()) + 1e-4f);
        }).SetEase(ease).OnComplete([&] { completed = true; });
        EXPECT_EQ(ball.position(), kFourPoints.front());
        previous = ball.position();
        float shortest = 1e9f;
        float longest = 0.0f;
        // The run takes 120 frames; the other 30 would expose a late or repeated callback.
        for (int frame = 0; frame < 150; ++frame) {
            Step();
            const float moved = glm::distance(previous, ball.position());
            previous = ball.position();
            // Frames after the end are left out, since a resting ball would make the shortest step
            // 0.
            if (ease == Ease::Linear && frame < 120) {
                shortest = std::min(shortest, moved);
                longest = std::max(longest, moved);
            }
        }
        EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_TRUE(completed);
        EXPECT_NEAR(glm::distance(ball.position(), kFourPoints.back()), 0.0f, 1e-4f);
        if (ease == Ease::Linear) {
            // Steps are measured as straight lines, which cut bends slightly, so a 5% spread is
            // allowed.
            EXPECT_LT(longest / shortest, 1.05f);
        }
    }
}

TEST_F(PathTest, APathWithoutPointsWarnsStaysPutAndStillCompletes) {
    Transform& ball = *world.CreateGameObject("ball")->transform();
    ball.SetPosition(Vector3(1, 2, 3));
    bool completed = false;
    Tween::Path(ball, {}, 0.5f).OnComplete([&] { completed = true; });
    // Completion still has to come, or a chain waiting on this tween would stall.
    RunFor(0.5f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(ball.position(), Vector3(1, 2, 3));
    EXPECT_TRUE(Logged(LogKind::Warning, "Tween.Path: no points for 'ball'; it stays put"));
}
