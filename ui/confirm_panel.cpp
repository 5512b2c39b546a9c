/*
 * Both buttons end in Hide, so FrameBase's actionHide runs after the button's own action.
 */
#include "ui/confirm_panel.h"

#include <utility>

void ConfirmPanel::Start() {
    FrameBase::Start();
    if (btnConfirm) btnConfirm->onClick.AddListener([this] { OnButtonConfirm(); });
}

void ConfirmPanel::OnButtonClose() {
    // A copy is called, so the action may assign atClose anew while it runs.
    std::function<void()> action = atClose;
    if (action) action();
    Hide();
}

void ConfirmPanel::OnButtonConfirm() {
    std::function<void()> action = atOk;
    if (action) action();
    Hide();
}

void ConfirmPanel::ShowConfirm(std::function<void()> atCloseAction, std::function<void()> atOkAction) {
    atClose = std::move(atCloseAction);
    atOk = std::move(atOkAction);
}
