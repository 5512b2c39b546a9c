#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// A control the player can press. While pressed its whole subtree is
// tinted with `pressedColor`; while not interactable (its own flag off, or
// a CanvasGroup above it says so) with `disabledColor`, and it takes no
// input. A control that is not interactable still covers what is under it.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    // Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // What the layout multiplies this control's subtree by.
    Color StateTint() const;

    bool HandlesPress() const override { return true; }
    bool OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDisable() override { pressed_ = false; }

protected:
    bool pressed_ = false;
};

}  // namespace engine
