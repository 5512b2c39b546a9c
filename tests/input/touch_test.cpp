/*
 * Injects finger events and checks the touches that Input shows frame by frame. Events queue up
 * until Step, and a frame shows a finger in one phase only, so events that arrive together may
 * take several frames to play out. Moves may be merged, but the deltas over a touch must still add
 * up to the distance the finger went. A finger stays listed for the frame in which it ends or is
 * canceled and is gone in the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

class TouchTest : public testing_support::TestWorld {
protected:
    InputSystem& input = world.GetSystem<InputSystem>();

    // One frame; returns touch 0 as the frame saw it.
    Touch Frame() {
        // An EXPECT, not an ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        Step();
        EXPECT_GE(Input::touchCount(), 1);
        return Input::GetTouch(0);
    }
};

}  // namespace

TEST_F(TouchTest, ADragBeginsMovesAndEndsWithDeltasThatAddUpToIt) {
    input.InjectTouch(3, {100, 200}, true);
    Touch t = Frame();
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.fingerId, 3);
    // The first delta is counted too: were it measured from some older position, the total would
    // be off.
    Vector2 sum = t.deltaPosition;
    for (int i = 1; i <= 5; ++i) {
        // Steps of (30, -4) from (100, 200); the fifth ends at (250, 180), where the finger then
        // lifts. The total is 5 x (30, -4) = (150, -20).
        input.InjectTouch(3, {100.0f + 30.0f * i, 200.0f - 4.0f * i}, true);
        t = Frame();
        EXPECT_EQ(t.phase, TouchPhase::Moved);
        EXPECT_EQ(t.deltaPosition, Vector2(30, -4));
        sum += t.deltaPosition;
    }
    input.InjectTouch(3, {250, 180}, false);
    t = Frame();
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    sum += t.deltaPosition;
    EXPECT_EQ(sum, Vector2(150, -20));

    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, AHeldUnmovedFingerIsStationary) {
    input.InjectTouch(0, {50, 50}, true);
    Frame();
    // Nothing was injected since the touch began, so a held finger must stay listed without fresh
    // events.
    EXPECT_EQ(Frame().phase, TouchPhase::Stationary);
    input.InjectTouch(0, {50, 50}, true);  // reported again at the same spot
    const Touch t = Frame();
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));
}

TEST_F(TouchTest, EveryPhaseChangeGetsItsOwnFrame) {
    // Down and up between two frames, then a move and a lift between two frames.
    input.InjectTouch(1, {10, 10}, true);
    input.InjectTouch(1, {10, 10}, false);
    EXPECT_EQ(Frame().phase, TouchPhase::Began);
    EXPECT_EQ(Frame().phase, TouchPhase::Ended);

    input.InjectTouch(1, {20, 20}, true);
    // Two moves before one frame become a single Moved with their joint delta: 20 to 25 to 40 adds
    // up to 20. Began and Ended keep frames of their own, which makes three frames from four
    // events.
    input.InjectTouch(1, {25, 20}, true);
    input.InjectTouch(1, {40, 20}, true);
    input.InjectTouch(1, {40, 20}, false);
    std::vector<TouchPhase> phases;
    Vector2 sum(0.0f);
    for (int i = 0; i < 3; ++i) {
        const Touch t = Frame();
        phases.push_back(t.phase);
        sum += t.deltaPosition;
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(sum, Vector2(20, 0));
}

TEST_F(TouchTest, FingersKeepTheOrderTheyTouchedDownInAndCanBeCanceled) {
    input.InjectTouch(7, {1, 1}, true);
    Step();
    input.InjectTouch(2, {2, 2}, true);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The index follows the order of touching down, not the finger id, so 7 comes before 2.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    input.InjectTouchCancel(7);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // Once the canceled finger has gone, the later one moves down from index 1 to index 0.
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(TouchTest, AskingForAMissingTouchLogsAndGivesADefault) {
    Step();
    // An index past the end is no crash: the call logs an error and returns a touch at (0, 0).
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.position, Vector2(0, 0));
    EXPECT_TRUE(Logged(LogKind::Error, "Input.GetTouch: no touch at index 0 (touch count 0)"));
}
