#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "ui/frame_base.h"

// A plain frame with one confirm button; the close button and the confirm
// button each run their own action before the frame hides.
class ConfirmPanel : public FrameBase {
public:
    engine::Ref<engine::Button> btnConfirm;
    std::function<void()> atClose;
    std::function<void()> atOk;

    // Adds the confirm listener beside any others the button has.
    void Start() override;
    void OnButtonClose() override;
    void OnButtonConfirm();

    // Keeps the two actions; showing the frame is the caller's business.
    void ShowConfirm(std::function<void()> atCloseAction, std::function<void()> atOkAction);
};
