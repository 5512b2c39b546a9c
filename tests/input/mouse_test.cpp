/*
 * Feeds mouse states into the input system and checks what Input reports a frame later, both as
 * mouse buttons and as the touch that the left button makes. Each injected state gives a position
 * and the buttons held, so 0 means that all are released. States wait until Step, which turns them
 * into the phases and button edges of that frame.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

class MouseTest : public testing_support::TestWorld {
protected:
    // Bound once from the world that the base class has already built.
    InputSystem& input = world.GetSystem<InputSystem>();
};

}  // namespace

TEST_F(MouseTest, ALeftDragStandsInForTouchZero) {
    input.InjectMouse({300, 400}, InputSystem::kLeftButton);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    input.InjectMouse({320, 400}, InputSystem::kLeftButton);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous frame: 320 - 300 = 20 across, 0 up.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(320, 400, 0));

    // The release still shows as a touch for one frame, in phase Ended; the touch count drops to 0
    // only in the frame after.
    input.InjectMouse({320, 400}, 0);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(MouseTest, AClickShorterThanAFrameShowsDownThenUpAndOtherButtonsMakeNoTouch) {
    input.InjectMouse({5, 5}, InputSystem::kLeftButton);
    // Press and release arrive before one Step. The release is held back for the next frame,
    // otherwise game code polling once a frame would miss the click.
    input.InjectMouse({5, 5}, 0);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    input.InjectMouse({5, 5}, InputSystem::kRightButton);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
}
