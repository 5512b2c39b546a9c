/*
 * Checks the turning obstacles by reading signed angles about one axis at known times. Obstacles
 * that take their settings on waking are made with Placed, which fills in a template and copies
 * it; the others get their component directly before Begin. Tweened turns are timed with RunTo,
 * while those driven by physics are stepped in whole 0.02 s frames. The last test gathers bad
 * settings and expects a single warning for each.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/content/rotators/roation_onject.h"
#include "game/content/rotators/rotation_to_angle.h"
#include "game/content/rotators/shake_rotate.h"
#include "game/content/rotators/spinners.h"
#include "game/content/rotators/turn_lists.h"
#include "tests/content/obstacle_fixture.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::Sample;

namespace {

// Adds a rolling wheel for launch tests; its references start with the template's own name, so the
// name and the paths must change together.
class RotatorTest : public testing_support::ObstacleWorld {
protected:
    // A wheel assembly whose roller runs 6 units in 0.5 s.
    GameObject* Wheel() {
        return LoadTemplate("Wheel", R"({"name": "Wheel", "children": [
            {"name": "Roller", "components": {"BallMovePath": {
                "points": [{"ref": "Wheel/P0"}, {"ref": "Wheel/P1"}], "timeMove": 0.5}}},
            {"name": "P0"}, {"name": "P1", "position": [6, 0, 0]}]})");
    }
};

// First turn 0.05 s after creation, 2 s out, 0.05 s rest, 2 s back, 0.05 s rest: 4.1 s.
TEST_F(RotatorTest, RotationToAngleSwingsWithAPeriodOfFourPointOneSeconds) {
    GameObject* target = Make("Target");
    target->transform()->SetEulerAngles(Vector3(0, 0, 80));
    // Runs on the template before it is copied, so the target is known when the copy wakes;
    // setting it on the copy would come later than that.
    auto* swing = Placed<RotationToAngle>("Swing", [&](RotationToAngle& r) {
        r.targetRotation = target;
        r.eas = engine::Ease::Linear;
    });
    Begin();
    // 80 degrees in 2 s is 40 a second, so 1.05 is halfway out. The return starts at 2.1 and is
    // halfway at 3.1, and the second swing starts at 4.15 and is halfway at 5.15.
    const Sample samples[] = {{0.04f, 0}, {1.05f, 40}, {2.05f, 80}, {2.09f, 80}, {3.1f, 40}, {4.1f, 0}, {5.15f, 40}};
    for (const Sample& s : samples) {
        RunTo(s.time);
        // At 40 degrees a second, 2.5 degrees is about 0.06 s, or nearly four frames of slack.
        EXPECT_NEAR(Angle(swing->gameObject(), 2), s.value, 2.5f) << "at " << s.time << " s";
    }
}

TEST_F(RotatorTest, Obstacle33WithoutLoopSwingsOnceAndLaunchesOneWheelAfterOneSecond) {
    GameObject* target = Make("Target");
    target->transform()->SetEulerAngles(Vector3(0, 0, 60));
    GameObject* wheel = Wheel();
    ASSERT_NE(wheel, nullptr);
    GameObject* parent = Make("Wheels");
    auto* swing = Placed<Obstacle33>("Launcher", [&](Obstacle33& r) {
        r.targetRotation = target;
        r.wheel = wheel;
        r.parentWheel = parent;
    });
    Begin();
    RunTo(1.0f);  // the swing began at 0.05, the wheel comes 1 s later
    EXPECT_TRUE(parent->transform()->children().empty());
    // The launch is due at about 1.05, so 1.0 and 1.1 enclose it closely.
    RunTo(1.1f);
    EXPECT_EQ(parent->transform()->children().size(), 1u);
    // Long enough for a second swing or launch to show. One "destroy" line means one wheel, and no
    // running tweens means that nothing is left to repeat.
    RunTo(12.0f);
    EXPECT_EQ(LogCount(engine::LogKind::Info, "destroy"), 1);
    EXPECT_NEAR(Angle(swing->gameObject(), 2), 0.0f, 0.01f);
    EXPECT_EQ(RunningTweens(), 0);
}

TEST_F(RotatorTest, RoationOnjectTurnsTheShortWayAndBack) {
    auto* turner = Placed<RoationOnject>("Turner", [](RoationOnject& r) {
        // 270 about y is the same heading as -90. The short way passes -45 after 1 s of the 2 s
        // turn; the long way would read 135 there.
        r.anglesRotation = Vector3(0, 270, 0);
        r.eas = engine::Ease::Linear;
    });
    Begin();
    RunTo(1.0f);
    EXPECT_NEAR(Angle(turner->gameObject(), 1), -45.0f, 2.0f);
    RunTo(2.02f);
    EXPECT_NEAR(Angle(turner->gameObject(), 1), -90.0f, 1.0f);
    RunTo(4.06f);
    EXPECT_NEAR(Angle(turner->gameObject(), 1), 0.0f, 1.0f);
}

TEST_F(RotatorTest, NonLoopingShakeRotationShakesOnceAndDoesNotTurn) {
    GameObject* arm = Make("Arm");
    auto* shaker = Placed<ShakeRotate>("Shaker", [&](ShakeRotate& s) {
        s.objectRotation = arm;
        s.anglesRotation = Vector3(0, 0, 90);
        // Keeps Start from playing the shake, so the call after Begin is the only one.
        s.isPlayStart = false;
    });
    Begin();
    shaker->ShakeRotation(false, nullptr);
    RunTo(0.15f);
    EXPECT_GT(std::abs(Angle(shaker->gameObject(), 1)), 0.5f);  // jolting about y
    // The shaker must settle back at 0, and the arm must not have made its 90 degree turn, which
    // belongs to the looping form.
    RunTo(5.0f);
    EXPECT_NEAR(Angle(shaker->gameObject(), 1), 0.0f, 0.01f);
    EXPECT_NEAR(Angle(arm, 2), 0.0f, 0.01f);
    EXPECT_FALSE(shaker->isLoop);
    EXPECT_EQ(RunningTweens(), 0);
}

TEST_F(RotatorTest, RotationMultiAngleUsesItsOnlyEaseForEveryStepAndWaitsForRelease) {
    GameObject* a = Make("A");
    a->transform()->SetEulerAngles(Vector3(0, 30, 0));
    GameObject* b = Make("B");
    b->transform()->SetEulerAngles(Vector3(0, 60, 0));
    GameObject* c = Make("C");
    c->transform()->SetEulerAngles(Vector3(0, 90, 0));
    GameObject* o = Make("Turner");
    auto* turner = o->AddComponent<RotationMultiAngle>();
    turner->angles = {a, b, c};
    // One ease for three steps: the list may be shorter than the angles, and the halfway readings
    // below hold only if the later steps are linear too.
    turner->eases = {engine::Ease::Linear};
    turner->durations = {1, 1, 1};
    turner->timeDelay = {0, 0, 0};
    turner->loop = false;
    turner->isStart = false;
    Begin();
    RunTo(1.0f);
    EXPECT_NEAR(Angle(o, 1), 0.0f, 0.01f);  // held
    // Released at 1.0, so the steps to 30, 60 and 90 end at about 2, 3 and 4 s. The reading at
    // 2.55 is thus about halfway from 30 to 60.
    turner->Move();
    RunTo(1.5f);
    EXPECT_NEAR(Angle(o, 1), 15.0f, 1.5f);  // linear, half-way to 30
    RunTo(2.55f);
    EXPECT_NEAR(Angle(o, 1), 45.0f, 1.5f);
    RunTo(6.0f);
    EXPECT_NEAR(Angle(o, 1), 90.0f, 0.1f);
    // One past the last index, as all three steps are done.
    EXPECT_EQ(turner->indexPoint, 3);
}

TEST_F(RotatorTest, RotateObjectTurnsPerPhysicsStepReversesEveryFiftyTwoAndStopsAtTimeScaleZero) {
    GameObject* o = Make("Spinner");
    auto* spinner = o->AddComponent<RotateObject>();
    spinner->speed = 1.0f;
    spinner->changeRotation = true;
    spinner->dirRotation = Vector3(0, 1, 0);
    Begin();
    // Whole physics steps of 0.02 s, one per frame.
    auto steps = [&](int n) { Step(n, 0.02f); };
    // Taken after Begin, so whatever the starting frame turned is left out of the count.
    const float at0 = spinner->vtTrans.y;
    steps(52);
    // One degree a step, first in the negative direction. The slack of one step, and two after the
    // second reversal, covers where in the count of 52 the measurement begins.
    EXPECT_NEAR(spinner->vtTrans.y - at0, -52.0f, 1.01f);
    steps(52);
    EXPECT_NEAR(spinner->vtTrans.y - at0, 0.0f, 2.01f);
    // With no scaled time passing, the frames must add no turn, although thirty of them run.
    engine::Time::timeScale = 0.0f;
    const float frozen = spinner->vtTrans.y;
    Step(30, 0.02f);
    EXPECT_FLOAT_EQ(spinner->vtTrans.y, frozen);
}

// The hub turns for 40 steps of 0.02 s, or 0.8 s. The child's world angle has to stay 0 while its
// position circles, so the child must be turned back by as much as the hub turns.
TEST_F(RotatorTest, Obstacle5ChildrenKeepTheirWorldOrientation) {
    GameObject* hub = Make("Hub");
    GameObject* car = Make("Car", Vector3(2, 0, 0), hub);
    auto* spinner = hub->AddComponent<Obstacle5>();
    spinner->chilsRotate = {car};
    Begin();
    Step(40, 0.02f);
    EXPECT_GT(std::abs(Angle(hub, 2)), 20.0f);
    EXPECT_NEAR(Angle(car, 2), 0.0f, 0.01f);
    EXPECT_GT(std::abs(car->transform()->position().y), 0.3f);  // it rides round the hub
}

// An angle of 45 gives 90 degrees in the first second. The wheel without isMove keeps its x, while
// the rolling one is 20 units away at 2 s and home again at about 4 s.
TEST_F(RotatorTest, WheelRotSpinsInPlaceAtTwiceItsAngleAndRollsWhenAskedTo) {
    GameObject* still = Make("Still");
    still->AddComponent<WheelRot>()->angle = 45.0f;
    GameObject* rolling = Make("Rolling");
    rolling->AddComponent<WheelRot>()->isMove = true;
    Begin();
    RunTo(1.0f);
    EXPECT_NEAR(Angle(still, 2), 90.0f, 2.0f);
    EXPECT_FLOAT_EQ(X(still), 0.0f);
    RunTo(2.0f);
    EXPECT_NEAR(X(rolling), 20.0f, 0.3f);
    RunTo(4.05f);
    EXPECT_NEAR(X(rolling), 0.0f, 0.3f);
}

TEST_F(RotatorTest, RotateCircleYAddsAQuarterTurnEveryPassWhateverIsLoopSays) {
    GameObject* o = Make("Circle");
    auto* circle = o->AddComponent<RotateCircleY>();
    circle->angleY = {0, 90};
    circle->timeRotates = {0, 1};
    circle->timeDelays = {0};
    circle->eases = {engine::Ease::Linear, engine::Ease::Linear};
    circle->delayLoop = 0.5f;
    circle->isLoop = false;
    circle->isStart = true;
    Begin();
    // The first entry takes no time, so a pass is 1 s of turning plus the 0.5 s loop delay. Passes
    // end at about 1.0, 2.5 and 4.0 with 90, 180 and 270 degrees, the last read as -90.
    RunTo(1.05f);
    EXPECT_NEAR(Angle(o, 1), 90.0f, 1.0f);
    RunTo(2.57f);
    // Half a turn may read as just under 180 or just above -180, hence the absolute value.
    EXPECT_NEAR(std::abs(Angle(o, 1)), 180.0f, 1.5f);
    RunTo(4.1f);
    EXPECT_NEAR(Angle(o, 1), -90.0f, 1.5f);
}

// Four turners are each broken in one way: zero speed, no target, a NaN angle and empty lists. The
// target keeps its 80 degrees, so a turner that moved after all could be seen.
TEST_F(RotatorTest, BadTurnSettingsWarnOnceAndStandStill) {
    GameObject* target = Make("Target");
    target->transform()->SetEulerAngles(Vector3(0, 0, 80));
    auto* zero = Placed<RotationToAngle>("Zero", [&](RotationToAngle& r) {
        r.targetRotation = target;
        r.speed = 0.0f;
    });
    auto* lost = Placed<RotationToAngle>("Lost", [](RotationToAngle&) {});
    auto* nan = Placed<RoationOnject>("NaN", [](RoationOnject& r) {
        r.anglesRotation = Vector3(0, std::numeric_limits<float>::quiet_NaN(), 0);
    });
    GameObject* emptyList = Make("EmptyList");
    emptyList->AddComponent<RotateCircleY>()->isStart = true;
    Begin();
    RunTo(9.0f);
    for (GameObject* o : {zero->gameObject(), lost->gameObject(), nan->gameObject(), emptyList}) {
        // The sum covers turns about y and z in one check. A NaN that reached the rotation would
        // fail as well, since no comparison with it holds.
        EXPECT_NEAR(Angle(o, 1) + Angle(o, 2), 0.0f, 0.001f) << o->name;
    }
    int warnings = 0;
    for (const auto& line : log().lines) warnings += line.kind == engine::LogKind::Warning ? 1 : 0;
    // Four turners and four warnings: a repeated warning raises the count and a silent refusal
    // lowers it.
    EXPECT_EQ(warnings, 4);
}

}  // namespace
