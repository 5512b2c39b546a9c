#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

// The base of every dialog frame: a panel shown with a close action and
// hidden by its close button. Derived frames bind more buttons in Start and
// may do more when they hide; the close button always reaches the most
// derived Hide.
class FrameBase : public engine::Component {
public:
    // May be absent.
    engine::Ref<engine::Button> btnClose;
    // Run when the frame hides; replaced by every Show.
    std::function<void()> actionHide;

    // Binds the close button (dropping the listeners code added before), once per instance.
    void Start() override;
    virtual void OnButtonClose();
    // Runs actionHide, then deactivates the frame.
    virtual void Hide();
    // Keeps actionClose (an empty one too) for the next Hide and activates the frame.
    virtual void Show(std::function<void()> actionClose);
};
