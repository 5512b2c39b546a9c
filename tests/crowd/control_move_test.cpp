/*
 * Drives the steering component with injected touches and measures how far the leader moves
 * sideways or how a figure's model turns. SetUp builds the level, places the two limits and
 * connects them to the control; each test then feeds a touch and steps the world frame by frame.
 * The order of press, move and release matters, because a touch steers only after its first frame.
 */
#include "game/crowd/control_move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "game/crowd/attached_body.h"
#include "tests/crowd/crowd_fixture.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Limits stand at x = -3 and x = 3, so the track is 6 units wide for the leader.
constexpr float kLimit = 3.0f;

class ControlMoveTest : public CrowdFixture {
protected:
    void SetUp() override {
        BuildLevel();
        engine::GameObject* left = world.CreateGameObject("LimitL");
        left->transform()->SetPosition(Vector3(-kLimit, 0, 0));
        engine::GameObject* right = world.CreateGameObject("LimitR");
        right->transform()->SetPosition(Vector3(kLimit, 0, 0));
        // The leader and both limits are assigned before the Step below, so the control has them
        // from its first frame.
        control = world.CreateGameObject("Control")->AddComponent<ControlMove>();
        control->player = leader().transform();
        control->tranLimitL = left->transform();
        control->tranLimitR = right->transform();
        Step();
    }

    engine::InputSystem& input() { return world.GetSystem<engine::InputSystem>(); }
    float X() { return leader().transform()->position().x; }
    void PutLeaderAt(float x) { leader().transform()->SetPosition(Vector3(x, 0, 0)); }

    // Finger down, then one frame moved by dx pixels; returns how far the leader went on that frame.
    float Drag(float dx) {
        input().InjectTouch(1, Vector2(270, 300), true);
        Step();
        // Taken after the press frame, so the result covers the moving frame alone.
        const float before = X();
        input().InjectTouch(1, Vector2(270 + dx, 300), true);
        Step();
        const float moved = X() - before;
        // Lifting the finger lets the next call begin with a new touch instead of continuing this
        // one.
        input().InjectTouch(1, Vector2(270 + dx, 300), false);
        Step();
        return moved;
    }

    ControlMove* control = nullptr;
};

TEST_F(ControlMoveTest, DragStepsFollowTheFingerWithinTheLimitsAndTheCap) {
    struct Case {
        const char* what;
        float start;
        float dx;
        float moved;
    };
    // 7 units a screen width (540 px), 70% of the way each frame, at most 5 units a step.
    const Case cases[] = {
        {"small right drag", 0.0f, 54.0f, 0.7f * 0.7f},
        {"small left drag", 0.0f, -54.0f, -0.7f * 0.7f},
        {"very fast drag is capped", -kLimit, 5000.0f, 0.7f * 5.0f},
        {"at the right limit a right drag does nothing", kLimit, 54.0f, 0.0f},
        {"at the right limit a left drag moves", kLimit, -54.0f, -0.49f},
        {"never past a limit", 2.9f, 540.0f, 0.7f * 0.1f},
    };
    // Worked through: 54 px is 54 / 540 * 7 = 0.7 units, and 70% of that is 0.49. A drag of 5000
    // px is cut to 5 units and moves 3.5, from -3 to 0.5. From 2.9, a 540 px drag is stopped by
    // the limit 0.1 away, so the leader moves 0.07.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutLeaderAt(c.start);
        EXPECT_NEAR(Drag(c.dx), c.moved, 1e-3f);
    }
}

TEST_F(ControlMoveTest, OnlyMovingOrHeldTouchesSteer) {
    PutLeaderAt(0.0f);
    // The first frame of a touch is Began: a jump in position then does nothing.
    input().InjectTouch(1, Vector2(100, 300), true);
    Step();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // The release also jumps 300 px, and that frame must not steer either.
    input().InjectTouch(1, Vector2(400, 300), false);
    Step();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // The log line marks a frame that steers: absent after a press and release, present once Drag
    // has moved the finger.
    EXPECT_FALSE(Logged(engine::LogKind::Info, "touchhhhh"));
    EXPECT_GT(std::abs(Drag(30.0f)), 0.0f);
    EXPECT_TRUE(Logged(engine::LogKind::Info, "touchhhhh"));
}

TEST_F(ControlMoveTest, OpenPanelsPauseAndTheCastleFightBlockSteering) {
    struct Case {
        const char* what;
        std::function<void(bool)> block;
    };
    // Each entry turns one blocking condition on or off. Turning it off matters as much, since
    // timeScale is static and would keep later cases paused.
    const Case cases[] = {
        {"shop open", [this](bool on) { shopUi->SetActive(on); }},
        {"paused", [](bool on) { engine::Time::timeScale = on ? 0.0f : 1.0f; }},
        {"castle fight", [this](bool on) { level().isSpawnDeffender = on; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutLeaderAt(0.0f);
        c.block(true);
        EXPECT_FLOAT_EQ(Drag(100.0f), 0.0f);
        c.block(false);
        // The same drag must work again once unblocked, which ties the zero above to the
        // condition.
        EXPECT_GT(Drag(100.0f), 0.0f);
    }
}

TEST_F(ControlMoveTest, SteeringTurnsFiguresThatJoinedLaterAndTurnsThemBack) {
    engine::GameObject* group = Place("Group2", Vector3(0, 0, 20));
    Step();
    leader().OnTriggerEnter(*group->GetComponent<engine::BoxCollider>());
    // The group joined after the control's first frame, so figures gathered only at start-up would
    // miss it. The model that turns is the figure's first child.
    engine::Transform* model = group->GetComponent<AttachedBody>()->underMePPl[0]->transform()->GetChild(0);

    input().InjectTouch(1, Vector2(270, 300), true);
    Step();
    input().InjectTouch(1, Vector2(300, 300), true);
    RunFor(0.1f);
    EXPECT_NEAR(model->eulerAngles().y, 30.0f, 1.0f);
    input().InjectTouch(1, Vector2(300, 300), false);
    RunFor(0.3f);
    // Maps the angle to a range around zero: 359.8 becomes 539.8, then 179.8 after fmod, then
    // -0.2, which passes as nearly straight.
    EXPECT_NEAR(std::fmod(model->eulerAngles().y + 180.0f, 360.0f) - 180.0f, 0.0f, 0.5f);
}

}  // namespace
