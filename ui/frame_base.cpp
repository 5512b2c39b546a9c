#include "ui/frame_base.h"

#include <utility>

#include "engine/core/game_object.h"

void FrameBase::Start() {
    if (!btnClose) return;
    btnClose->onClick.RemoveAllListeners();
    btnClose->onClick.AddListener([this] { OnButtonClose(); });
}

void FrameBase::OnButtonClose() { Hide(); }

void FrameBase::Hide() {
    // Taken out first: the action may show this frame again with a new one.
    std::function<void()> action = actionHide;
    if (action) action();
    gameObject()->SetActive(false);
}

void FrameBase::Show(std::function<void()> actionClose) {
    actionHide = std::move(actionClose);
    gameObject()->SetActive(true);
}
