/*
 * Checks which overlapping colliders are reported to each other, by trigger flag, body kind,
 * shared body, layer and scale. The boxes are mostly created already overlapping, so a missing
 * event means that the pair was filtered out and not that the boxes failed to touch. Layer rules
 * are set through the static Physics functions and take effect in the steps that follow.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "tests/physics/physics_fixture.h"

using namespace engine;
using physics_testing::PhysicsTest;

TEST_F(PhysicsTest, WhatAnOverlapReportsDependsOnTriggersAndBodies) {
    enum class Kind { Static, Kinematic, Dynamic };
    const struct {
        const char* name;
        bool aTrigger;
        Kind aKind;
        bool bTrigger;
        Kind bKind;
        const char* expected;  // "trigger", "collision" or "" for nothing
    } cases[] = {
        {"two static solids", false, Kind::Static, false, Kind::Static, ""},
        {"static solid and kinematic body", false, Kind::Static, false, Kind::Kinematic, "collision"},
        {"static solid and dynamic body", false, Kind::Static, false, Kind::Dynamic, "collision"},
        {"static trigger and static solid", true, Kind::Static, false, Kind::Static, "trigger"},
        {"two static triggers", true, Kind::Static, true, Kind::Static, "trigger"},
        {"trigger and dynamic body", true, Kind::Static, false, Kind::Dynamic, "trigger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        GameObject* a = Box("A", {0, 0, 0}, {2, 2, 2}, c.aTrigger);
        // B spans x = 0 to 1, inside A's -1 to 1, so the boxes overlap in each case and only flags
        // and bodies decide the outcome.
        GameObject* b = Box("B", {0.5f, 0, 0}, {1, 1, 1}, c.bTrigger);
        if (c.aKind != Kind::Static) Body(a, c.aKind == Kind::Kinematic);
        if (c.bKind != Kind::Static) Body(b, c.bKind == Kind::Kinematic);
        FixedSteps(2);
        const std::string kind = c.expected;
        if (kind.empty()) {
            EXPECT_TRUE(events.empty());
        } else {
            // Comparing the whole list also fixes the order, A's side first, and rules out a
            // repeat in the second step.
            EXPECT_EQ(events, (std::vector<std::string>{"A " + kind + " B", "B " + kind + " A"}));
        }
        world.DestroyImmediate(a);
        world.DestroyImmediate(b);
    }
}

TEST_F(PhysicsTest, CollidersOfOneBodyNeverPairWithEachOther) {
    GameObject* leader = Box("Leader", {0, 0, 0}, {1, 1, 1});
    leader->AddComponent<BoxCollider>()->isTrigger = true;
    Body(leader, true);
    // The shield has no body of its own and so belongs to the leader's. Its event log is separate,
    // though, which is why its meeting with the coin is counted under its own name.
    Box("Shield", {0, 0, 0}, {1.5f, 1.5f, 1.5f}, true, leader->transform());
    Box("Coin", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, true);
    FixedSteps(2);
    EXPECT_EQ(Count("Leader trigger Shield"), 0);
    EXPECT_EQ(Count("Shield trigger Leader"), 0);
    EXPECT_EQ(Count("Leader trigger Coin"), 2) << "one per collider of the leader";
    EXPECT_EQ(Count("Shield trigger Coin"), 1);
}

TEST_F(PhysicsTest, IgnoredLayersDoNotMeetUntilAllowedAgain) {
    GameObject* fade = Box("Fade", {0, 0, 0}, {2, 2, 2}, true);
    fade->layer = 9;
    GameObject* leader = Box("Leader", {0, 0, 0}, {1, 1, 1});
    leader->layer = 8;
    GameObject* other = Box("Other", {0, 0, 0}, {1, 1, 1});
    other->layer = 3;

    Physics::IgnoreLayerCollision(8, 9);
    // The layers are asked for in reverse order, as the rule holds for both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    FixedSteps(2);
    EXPECT_EQ(Count("Fade trigger Leader"), 0);
    EXPECT_EQ(Count("Fade trigger Other"), 1);

    Physics::IgnoreLayerCollision(8, 9, false);
    FixedSteps(2);
    EXPECT_EQ(Count("Fade trigger Leader"), 1);

    // Moving the leader to layer 3 and then ignoring 3 with 9 ends both of the fade's pairs while
    // the boxes still overlap. The later move to layer 4, which is not ignored, starts them again
    // and brings each count from 1 to 2.
    leader->layer = 3;
    Physics::IgnoreLayerCollision(3, 9);
    FixedSteps(2);
    other->layer = 4;
    leader->layer = 4;
    FixedSteps(2);
    EXPECT_EQ(Count("Fade trigger Leader"), 2) << "a pair ended by the matrix enters again on another layer";
    EXPECT_EQ(Count("Fade trigger Other"), 2);

    Physics::IgnoreLayerCollision(3, 40);
    EXPECT_TRUE(Logged(LogKind::Error, "IgnoreLayerCollision: layers must be 0 to 31, got 3 and 40"));
}

TEST_F(PhysicsTest, ScalingABoxUpToReachAFigureEnters) {
    GameObject* trap = Box("Trap", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* figure = Box("Figure", {2, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(figure, true);
    FixedSteps(2);
    EXPECT_TRUE(events.empty());
    // The trap grows from a half-width of 0.5 to 2 and passes the figure's near side at 1.75.
    // Neither object moves, so the scale alone must cause the enter.
    trap->transform()->SetLocalScale({4, 1, 1});
    FixedSteps(1);
    EXPECT_EQ(Count("Trap trigger Figure"), 1);
}
