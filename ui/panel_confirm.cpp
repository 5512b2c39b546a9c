/*
 * Fills a pooled frame with texts and actions, shows it, and returns it to the pool once answered.
 * Because a copy may be used again, ShowConfirm overwrites both actions and both texts before
 * activating it. Yes, no and close all end in the Hide override here.
 */
#include "ui/panel_confirm.h"

#include <utility>

#include "common/pool_manager.h"
#include "engine/core/game_object.h"

namespace {

// Clearing the listeners first leaves one call per click; an absent button is skipped.
void Rebind(const engine::Ref<engine::Button>& button, std::function<void()> call) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(call));
}

}  // namespace

void PanelConfirm::Start() {
    FrameBase::Start();
    Rebind(btnYes, [this] { OnButtonYes(); });
    Rebind(btnNo, [this] { OnButtonNo(); });
}

// The order matters: actionHide runs and the frame is deactivated before the pool may hand the
// object out again.
void PanelConfirm::Hide() {
    FrameBase::Hide();
    GameCommon::PoolManager::Recycle(gameObject());
}

void PanelConfirm::SetTexts(const std::string& title, const std::string& content) {
    if (txtContent) txtContent->text = content;
    if (txtTitle) txtTitle->text = title;
}

void PanelConfirm::ShowConfirm(const std::string& title, const std::string& content,
                               std::function<void()> YesAction, std::function<void()> NoAction) {
    actionYes = std::move(YesAction);
    actionNo = std::move(NoAction);
    SetTexts(title, content);
    // The null action clears any actionHide left from an earlier use of this copy.
    Show(nullptr);
}

void PanelConfirm::ShowNotice(const std::string& title, const std::string& content, std::function<void()> okAction) {
    actionYes = std::move(okAction);
    SetTexts(title, content);
    Show(nullptr);
}

void PanelConfirm::OnButtonYes() {
    // Called through a copy, so the action may replace actionYes while it is running.
    std::function<void()> action = actionYes;
    if (action) action();
    Hide();
}

void PanelConfirm::OnButtonNo() {
    std::function<void()> action = actionNo;
    if (action) action();
    Hide();
}
