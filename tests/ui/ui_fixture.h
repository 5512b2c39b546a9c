#pragma once

#include <string>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace ui_testing {

using engine::Vector2;

// A world with a screen, canvases built in code and fingers to press them.
class UiTest : public testing_support::TestWorld {
protected:
    UiTest();

    engine::InputSystem& input() { return world.GetSystem<engine::InputSystem>(); }
    engine::UiSystem& ui() { return world.GetSystem<engine::UiSystem>(); }

    // Takes effect with the next frame.
    void SetScreen(int width, int height);
    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);
    // An element pinned by its centre to the point `anchor` of its parent.
    engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, Vector2 position,
                                    Vector2 size, Vector2 anchor = {0.5f, 0.5f});
    // A button with a background image; `clicks` counts its clicks.
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                               int* clicks);

    // Where an element's centre is on the screen, as of the latest layout.
    static Vector2 CenterOf(const engine::Component& element);
    void Tap(Vector2 screen, int finger = 1);
    // Presses at `from`, moves in `frames` even steps to `to`, lets go there.
    void Swipe(Vector2 from, Vector2 to, int frames, float dt = 1.0f / 60.0f);
};

}  // namespace ui_testing
