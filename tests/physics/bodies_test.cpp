/*
 * Checks how rigid bodies move and report contacts when they are pushed, frozen, switched to
 * kinematic, moved by hand or destroyed. The tests build boxes with Box, attach a body with Body,
 * advance with FixedSteps and then read positions or count the contact events that the fixture has
 * gathered as text. The expected numbers rest on a step of 0.02 s. Events pile up within a test,
 * so the tests that loop over cases clear them and destroy their objects between cases.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/physics/physics_fixture.h"

using namespace engine;
using physics_testing::Mover;
using physics_testing::PhysicsTest;

namespace {

// The total turn in degrees, whatever its axis. The quaternion is normalised first because
// glm::angle expects unit length.
float AngleFromIdentity(const Quaternion& q) { return glm::degrees(glm::angle(glm::normalize(q))); }

}  // namespace

TEST_F(PhysicsTest, ConstraintsHoldUnderAOneOffForceAndAGlancingHit) {
    const struct {
        const char* name;
        RigidbodyConstraints constraints;
    } cases[] = {
        {"free", RigidbodyConstraints::None},
        {"rotation and height frozen", RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A wall at 45 degrees, struck off-centre: a free box spins away from it.
        GameObject* wall = Box("Wall", {2.0f, 0.0f, 0.4f}, {0.2f, 3.0f, 3.0f});
        wall->transform()->SetEulerAngles({0, 45, 0});
        GameObject* crate = Box("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        Rigidbody* body = Body(crate, false, true);
        body->constraints = c.constraints;
        // One step of 0.02 s turns a force of 200 into 200 * 0.02 = 4 units/s for a mass of 1, the
        // speed checked below. The upward part of 300 is there to test the frozen height.
        body->AddForce({200, 300, 0});

        FixedSteps(1);
        EXPECT_NEAR(body->velocity().x, 4.0f, 0.01f) << "the force acts over exactly one step";
        FixedSteps(50);
        EXPECT_GT(crate->transform()->position().x, 0.8f);
        if (c.constraints == RigidbodyConstraints::None) {
            EXPECT_GE(Count("Crate collision Wall"), 1) << "a tumbling box may strike again";
            EXPECT_GT(std::abs(crate->transform()->position().y), 0.1f);
            EXPECT_GT(AngleFromIdentity(crate->transform()->rotation()), 5.0f);
        } else {
            EXPECT_EQ(Count("Crate collision Wall"), 1);
            // Neither the upward push, nor gravity, nor the slanted wall may shift a frozen height
            // by more than a ten-thousandth.
            EXPECT_NEAR(crate->transform()->position().y, 0.0f, 1e-4f);
            EXPECT_LT(AngleFromIdentity(crate->transform()->rotation()), 0.01f);
        }
        world.DestroyImmediate(wall);
        world.DestroyImmediate(crate);
        // Without this the second case would also count the hits of the first and miss its exact
        // count of one.
        events.clear();
    }
}

TEST_F(PhysicsTest, SwitchingToKinematicStopsAFallAndBackResumesIt) {
    GameObject* crate = Box("Crate", {0, 10, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* body = Body(crate, false, true);
    // 25 steps are 0.5 s, in which a free fall at about 9.8 covers roughly 1.2 units, from 10 down
    // to below 9.
    FixedSteps(25);
    const float fallen = crate->transform()->position().y;
    EXPECT_LT(fallen, 9.0f);

    body->isKinematic = true;
    FixedSteps(50);
    EXPECT_FLOAT_EQ(crate->transform()->position().y, fallen);
    EXPECT_EQ(body->velocity(), Vector3(0.0f));

    // Moved while still kinematic, so the fall has to resume from this height and not from where
    // it stopped.
    crate->transform()->SetPosition({0, 5, 0});
    body->isKinematic = false;
    FixedSteps(10);
    EXPECT_LT(crate->transform()->position().y, 5.0f);
    // Ten steps from rest are 0.2 s and drop about 0.2 units. Had the earlier falling speed of
    // nearly 5 units/s been kept, the crate would drop about one unit more and end below 4.5.
    EXPECT_GT(crate->transform()->position().y, 4.5f) << "starts from rest where the transform put it";
}

TEST_F(PhysicsTest, GravityOffKeepsADynamicBodyInPlace) {
    GameObject* crate = Box("Crate", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* body = Body(crate, false, false);
    FixedSteps(50);
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 2.0f);
    // Has to take effect on a body that has already rested for 50 steps.
    body->useGravity = true;
    FixedSteps(10);
    EXPECT_LT(crate->transform()->position().y, 2.0f);
}

TEST_F(PhysicsTest, FastMoversDoNotPassThroughThinObstacles) {
    enum class Motion { RunningFigure, OneFrameJump, FastDynamic, OwnLengthThereAndBack };
    const struct {
        const char* name;
        Motion motion;
        bool obstacleIsTrigger;
        float sideOffset;  // how far beside the obstacle the path runs
        int expectedEnters;
    } cases[] = {
        {"figure at 10 units/s into a solid", Motion::RunningFigure, false, 0.0f, 1},
        {"figure at 10 units/s into a trigger", Motion::RunningFigure, true, 0.0f, 1},
        {"figure jumping 4 units in one frame", Motion::OneFrameJump, true, 0.0f, 1},
        {"figure jumping 4 units through a solid", Motion::OneFrameJump, false, 0.0f, 1},
        {"figure jumping past beside it", Motion::OneFrameJump, true, 1.0f, 0},
        // Swept at every step: each pass through the trigger is one enter, however many steps touch it.
        {"figure moving its own length a step, there and back", Motion::OwnLengthThereAndBack, true, 0.0f, 2},
        {"dynamic body at 80 units/s into a trigger", Motion::FastDynamic, true, 0.0f, 1},
        {"dynamic body at 80 units/s into a solid", Motion::FastDynamic, false, 0.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The obstacle is 0.2 thick and centred on z = 2, so it spans 1.9 to 2.1. The jumps and
        // fast motions below are chosen to step over that gap.
        GameObject* obstacle = Box("Obstacle", {0, 0, 2}, {2.0f, 2.0f, 0.2f}, c.obstacleIsTrigger);
        GameObject* figure = Box("Figure", {0, 0, 0}, {0.3f, 0.3f, 0.3f});
        switch (c.motion) {
            case Motion::RunningFigure:
                Body(figure, true);
                figure->AddComponent<Mover>()->velocity = {0, 0, 10};
                // 60 steps are 1.2 s, so at 10 units/s the figure has time for 12 units, far
                // beyond the obstacle.
                FixedSteps(60);
                break;
            case Motion::OneFrameJump:
                // Without an offset x is 0.5, inside the obstacle's half width of 1. With an
                // offset of 1 it is 1.7, and the figure's near side at 1.55 clears the obstacle.
                figure->transform()->SetPosition({c.sideOffset * 1.2f + 0.5f, 0, 0});
                Body(figure, true);
                // Lets the physics take in the starting place first, so that the jump counts as a
                // movement from there.
                FixedSteps(2);
                // From z = 0 to z = 4 the figure overlaps the obstacle at neither end. Only a
                // check of the path between them can find it.
                figure->transform()->Translate({0, 0, 4});
                FixedSteps(2);
                break;
            case Motion::FastDynamic:
                // At 80 units/s a step covers 1.6 units. The figure would stand at 1.6 and then at
                // 3.2, reaching to 1.75 and starting from 3.05, and so touch the obstacle at
                // neither place.
                Body(figure, false)->SetVelocity({0, 0, 80});
                FixedSteps(10);
                break;
            case Motion::OwnLengthThereAndBack:
                Body(figure, true);
                for (int step = 1; step <= 30; ++step) {
                    // Moves 0.3 a step out to 0.3 * 15 = 4.5 and back to 0 at step 30, crossing
                    // the trigger once in each direction.
                    figure->transform()->SetPosition({0, 0, 0.3f * static_cast<float>(step <= 15 ? step : 30 - step)});
                    FixedSteps(1);
                }
                break;
        }
        EXPECT_EQ(Count("Figure " + std::string(c.obstacleIsTrigger ? "trigger" : "collision") + " Obstacle"),
                  c.expectedEnters);
        if (c.motion == Motion::FastDynamic && !c.obstacleIsTrigger) {
            EXPECT_LT(figure->transform()->position().z, 2.0f) << "stopped by the wall";
        }
        world.DestroyImmediate(obstacle);
        world.DestroyImmediate(figure);
    }
}

TEST_F(PhysicsTest, ADynamicBodyMovedByItsTransformCarriesOnFromThere) {
    Box("Pad", {0, 0, 10}, {2, 2, 2}, true);
    GameObject* crate = Box("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* body = Body(crate, false, false);
    body->SetVelocity({1, 0, 0});
    FixedSteps(10);
    EXPECT_NEAR(crate->transform()->position().x, 0.2f, 1e-4f);

    crate->transform()->SetPosition({0, 0, 10});
    FixedSteps(10);
    // Ten steps at 1 unit/s give 0.2 again, counted from the new place. The speed survives the
    // move but the old position does not, or x would now be 0.4.
    EXPECT_NEAR(crate->transform()->position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(crate->transform()->position().z, 10.0f, 1e-4f);
    // The crate stays inside the pad after arriving, and that still counts as one enter.
    EXPECT_EQ(Count("Crate trigger Pad"), 1);
}

TEST_F(PhysicsTest, DestroyingTheBodyLeavesItsColliderInPlace) {
    GameObject* pad = Box("Pad", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* figure = Box("Figure", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
    Body(figure, false, true);
    FixedSteps(10);
    world.Destroy(figure->GetComponent<Rigidbody>());
    // Gives the removal a step to take effect before the resting height is read.
    FixedSteps(1);
    const float stopped = figure->transform()->position().y;
    FixedSteps(10);
    EXPECT_FLOAT_EQ(figure->transform()->position().y, stopped);

    // The figure stopped far above the pad, so the two meet only through this move. The contact
    // shows that the collider is still there without its body.
    pad->transform()->SetPosition({0, stopped, 0});
    FixedSteps(1);
    EXPECT_EQ(Count("Pad trigger Figure"), 1);
}
