// A crowd: boxes hanging under a moving kinematic leader. Its members never
// meet one another, yet each meets the world on its own, however members
// come and go.
#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

using namespace engine;
using physics_testing::PhysicsTest;

namespace {

class CrowdTest : public PhysicsTest {
protected:
    // A leader with three solid members abreast (x = -1, 0, 1) and a trigger
    // reaching ahead of the middle one.
    CrowdTest() {
        leader = Box("Leader", {0, 0, 0}, {0.3f, 0.3f, 0.3f});
        Body(leader, true);
        for (const float x : {-1.0f, 0.0f, 1.0f}) {
            members.push_back(Box(x < 0 ? "Left" : x > 0 ? "Right" : "Middle", {x, 0, -1}, {0.3f, 0.3f, 0.3f}, false,
                                  leader->transform()));
        }
        Box("Reach", {0, 0, -0.5f}, {0.5f, 0.5f, 0.5f}, true, members[1]->transform());
        FixedSteps(1);
    }

    GameObject* leader;
    std::vector<GameObject*> members;
};

TEST_F(CrowdTest, EachMemberMeetsTheWorldOnItsOwn) {
    Box("Wall", {0, 0, 3}, {4, 1, 0.2f});
    Box("Coin", {0, 0, 6}, {0.2f, 0.2f, 0.2f}, true);
    leader->AddComponent<physics_testing::Mover>()->velocity = {0, 0, 10};
    FixedSteps(60);
    for (const std::string name : {"Left", "Middle", "Right", "Leader"}) {
        EXPECT_EQ(Count(name + " collision Wall"), 1) << name;
        EXPECT_EQ(Count("Wall collision " + name), 1) << name;
        EXPECT_EQ(Count(name + " trigger Coin"), name == "Left" || name == "Right" ? 0 : 1) << name;
    }
    EXPECT_EQ(Count("Reach trigger Coin"), 1);
    for (const std::string a : {"Left", "Middle", "Right", "Reach", "Leader"}) {
        for (const std::string b : {"Left", "Middle", "Right", "Reach", "Leader"}) {
            EXPECT_EQ(Count(a + " trigger " + b) + Count(a + " collision " + b), 0) << a << " and " << b;
        }
    }
}

TEST_F(CrowdTest, AOneFrameSidestepThroughAThinWallIsSwept) {
    // Only the right-hand member's way crosses the wall.
    Box("Wall", {2.5f, 0, -1}, {0.1f, 1, 1}, true);
    FixedSteps(1);
    leader->transform()->Translate({4, 0, 0});
    FixedSteps(2);
    EXPECT_EQ(Count("Right trigger Wall"), 1);
    EXPECT_EQ(Count("Middle trigger Wall"), 1);
    EXPECT_EQ(Count("Left trigger Wall"), 1);
    EXPECT_EQ(Count("Wall trigger Right"), 1);
}

TEST_F(CrowdTest, MembersThatLeaveOrGoAreNoLongerPartOfIt) {
    // The left one is destroyed and the middle one leaves the crowd; the
    // right one meets what lies ahead of it, under its own name.
    world.DestroyImmediate(members[0]);
    members[1]->transform()->SetParent(nullptr, true);
    Box("Gate", {1, 0, 1}, {0.6f, 1, 0.2f}, true);
    Box("Ahead", {0, 0, 1}, {0.6f, 1, 0.2f}, true);
    leader->AddComponent<physics_testing::Mover>()->velocity = {0, 0, 10};
    FixedSteps(30);
    EXPECT_EQ(Count("Right trigger Gate"), 1);
    EXPECT_EQ(Count("Gate trigger Right"), 1);
    EXPECT_EQ(Count("Middle trigger Ahead") + Count("Reach trigger Ahead"), 0) << "it stayed behind";
    EXPECT_EQ(Count("Gate trigger Middle") + Count("Ahead trigger Right"), 0);
    // Joining the crowd again, it meets what the crowd runs into.
    members[1]->transform()->SetParent(leader->transform(), true);
    Box("Late", {0, 0, 5}, {0.6f, 1, 0.2f}, true);
    FixedSteps(30);
    EXPECT_EQ(Count("Middle trigger Late"), 1);
    EXPECT_EQ(Count("Right trigger Late"), 0);
}

}  // namespace
