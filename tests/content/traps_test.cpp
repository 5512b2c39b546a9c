/*
 * Checks the moving traps by running a simulated clock to chosen moments and comparing angles,
 * positions or scales, and the floor button by letting tagged walkers enter its trigger. The plain
 * trap tests set a trap's fields, call Begin and then look at one full movement and often at the
 * start of the next, which shows that the cycle repeats. The floor button has a fixture of its
 * own, because it needs a collider, a part that sinks and a door wired together before Begin.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/content/movers/move_follow_point.h"
#include "game/content/rotators/turn_lists.h"
#include "game/content/traps/button_active_trap.h"
#include "game/content/traps/traps.h"
#include "tests/content/obstacle_fixture.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::Sample;

namespace {

class TrapTest : public testing_support::ObstacleWorld {};

TEST_F(TrapTest, HammersStrikeInMirrorImageAndRestEveryThreeSeconds) {
    GameObject* left = Make("Left");
    GameObject* right = Make("Right");
    auto* trap = Make("Hammer")->AddComponent<TrapHammer>();
    trap->hammerLeft = left;
    trap->hammerRight = right;
    Begin();
    // The hammer is down at 0.4 s, back by 2.42 s and still at rest at 2.95 s. 3.4 s is 0.4 s into
    // the second cycle, so the angle of the first strike must return.
    const std::pair<float, float> leftAngles[] = {{0.4f, -76}, {2.42f, 0}, {2.95f, 0}, {3.4f, -76}};
    for (const auto& [time, angle] : leftAngles) {
        RunTo(time);
        EXPECT_NEAR(Angle(left, 2), angle, 1.0f) << "at " << time;
        EXPECT_NEAR(Angle(right, 2), -angle, 1.0f) << "at " << time;
    }
}

// maxPos 4, first slide to -X: -4 in 2 s, +4 in 2 s, 0.2 s at rest, back to -4.
TEST_F(TrapTest, TrapMoveSlidesBetweenTheEnds) {
    GameObject* o = Make("Slider");
    auto* trap = o->AddComponent<TrapMove>();
    trap->isMove = true;
    trap->maxPos = 4.0f;
    Begin();
    // 4.18 s lies inside the rest from 4.0 to 4.2 s, so the slider has to be waiting at the end.
    // The way back takes another 2 s and ends at 6.2 s.
    const Sample samples[] = {{2.0f, -4}, {4.0f, 4}, {4.18f, 4}, {6.2f, -4}};
    for (const Sample& s : samples) {
        RunTo(s.time);
        EXPECT_NEAR(X(o), s.value, 0.1f) << "at " << s.time;
    }
}

TEST_F(TrapTest, PushersShoveThreeUnitsAndComeBack) {
    // The starting points are off centre on purpose: the left pusher goes from 1 to -2 and the
    // right one from -1 to 2. This shows that the three units are counted from where each pusher
    // stood.
    GameObject* leftPusher = Make("L", Vector3(1, 0, 0));
    GameObject* rightPusher = Make("R", Vector3(-1, 0, 0));
    auto* trap = Make("Push")->AddComponent<TrapPush>();
    trap->listPushLeft = {leftPusher};
    trap->listPushRight = {rightPusher};
    Begin();
    RunTo(0.5f);
    EXPECT_NEAR(X(leftPusher), -2.0f, 0.05f);
    EXPECT_NEAR(X(rightPusher), 2.0f, 0.05f);
    RunTo(2.52f);
    EXPECT_NEAR(X(leftPusher), 1.0f, 0.05f);
    // Half a second into the second cycle, so the left pusher must be out again by the same
    // distance.
    RunTo(3.5f);
    EXPECT_NEAR(X(leftPusher), -2.0f, 0.05f);
}

TEST_F(TrapTest, RotationFlipsEndingAtThreeSixtyComeBackToNoRotation) {
    GameObject* flap = Make("Flap");
    auto* trap = Make("Flip")->AddComponent<TrapRotation>();
    trap->objRotate = flap;
    trap->angleRotate = 180.0f;
    trap->angleRotateAfter = 360.0f;
    Begin();
    RunTo(2.02f);
    // The sign is dropped because 180 and -180 degrees are the same rotation, and either may be
    // read back.
    EXPECT_NEAR(std::abs(Angle(flap, 2)), 180.0f, 1.0f);
    RunTo(4.02f);
    // 360 degrees reads as 0 here. The next flip must then reach 180 again from no rotation,
    // instead of adding up from turn to turn.
    EXPECT_NEAR(Angle(flap, 2), 0.0f, 1.0f);
    RunTo(6.02f);
    EXPECT_NEAR(std::abs(Angle(flap, 2)), 180.0f, 1.0f);
}

TEST_F(TrapTest, ScaleWidensTheRightFirstWhenLeftFirtIsOff) {
    GameObject* left = Make("Left");
    GameObject* right = Make("Right");
    auto* trap = Make("Scale")->AddComponent<TrapScale>();
    trap->maxScale = 3.0f;
    trap->minScale = 1.0f;
    trap->left = left;
    trap->right = right;
    // leftFirt keeps its initial value here, and that value decides that the right side widens in
    // the first two seconds and the left in the next two.
    Begin();
    RunTo(2.0f);
    EXPECT_NEAR(right->transform()->localScale().x, 3.0f, 0.02f);
    EXPECT_NEAR(left->transform()->localScale().x, 1.0f, 0.02f);
    RunTo(4.0f);
    EXPECT_NEAR(right->transform()->localScale().x, 1.0f, 0.02f);
    EXPECT_NEAR(left->transform()->localScale().x, 3.0f, 0.02f);
}

TEST_F(TrapTest, TrapsStandStillAtTimeScaleZero) {
    GameObject* o = Make("Slider");
    auto* trap = o->AddComponent<TrapMove>();
    trap->isMove = true;
    trap->maxPos = 4.0f;
    Begin();
    engine::Time::timeScale = 0.0f;
    RunTo(3.0f);
    // Compared without a wide tolerance, since a paused trap must not have moved at all.
    EXPECT_FLOAT_EQ(X(o), 0.0f);
}

class FloorButtonTest : public testing_support::ObstacleWorld {
protected:
    FloorButtonTest() {
        button = Make("Button");
        auto* volume = button->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        trap = button->AddComponent<ButtonActiveTrap>();
        press = button->AddComponent<MoveFollowPoint>();
        press->points = {Make("Down", Vector3(0, -0.2f, 0))};
        // Neither the press nor the door starts by itself or loops, so any movement comes from the
        // trap and happens once per firing.
        press->isStart = false;
        press->loop = false;
        door = Make("Door");
        auto* turn = door->AddComponent<RotationMultiAngle>();
        GameObject* open = Make("Open");
        open->transform()->SetEulerAngles(Vector3(0, 90, 0));
        // The four lists are read side by side, one entry per turn: here a single linear turn to
        // 90 degrees about Y, in 0.5 s and without delay.
        turn->angles = {open};
        turn->eases = {engine::Ease::Linear};
        turn->durations = {0.5f};
        turn->timeDelay = {0};
        turn->loop = false;
        turn->isStart = false;
        trap->buttonMove = press;
        trap->objectRotation = {turn};
    }

    GameObject* Walker(const std::string& tag) {
        // Starts 3 units away from the button, so that moving the walker to the origin later
        // counts as entering the trigger.
        GameObject* o = Make("Walker", Vector3(0, 0, -3));
        o->SetTag(tag);
        o->AddComponent<engine::BoxCollider>();
        return o;
    }

    GameObject* button;
    ButtonActiveTrap* trap;
    MoveFollowPoint* press;
    GameObject* door;
};

TEST_F(FloorButtonTest, OnlyTheCrowdFiresItAndOnlyOnce) {
    GameObject* obstacle = Walker("Enemy");
    GameObject* member = Walker("IndividualPlayer");
    Begin();
    obstacle->transform()->SetPosition(Vector3(0, 0, 0));
    RunTo(0.5f);
    EXPECT_FALSE(trap->isActived);
    EXPECT_NEAR(Angle(door, 1), 0.0f, 0.01f);
    member->transform()->SetPosition(Vector3(0, 0, 0));
    // 0.7 s after the member steps on, which leaves the door's 0.5 s turn time to finish.
    RunTo(1.2f);
    EXPECT_TRUE(trap->isActived);
    EXPECT_NEAR(Angle(door, 1), 90.0f, 0.5f);
    EXPECT_LT(button->transform()->position().y, -0.1f);
    // Later entries do nothing more.
    member->transform()->SetPosition(Vector3(0, 0, -3));
    // A few frames away from the button let the physics notice that the member has left, so that
    // stepping back on is a new entry.
    Step(5);
    member->transform()->SetPosition(Vector3(0, 0, 0));
    RunTo(2.0f);
    EXPECT_EQ(press->indexPoint, 1);
}

}  // namespace
