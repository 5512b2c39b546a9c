/*
 * Every Show call takes the same path: CheckRefr fills whichever shared static references are
 * empty, Create spawns a switched-off copy under the canvas, and the copy's own method sets its
 * texts and actions and activates it. The three panel references hold templates to copy from,
 * while canvasFrame holds a spawned copy. Callers get the new frame back, or null when Create
 * could not make one.
 */
#include "ui/frame_show.h"

#include <utility>

#include "common/pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "ui/store_page.h"

namespace {

using GameCommon::PoolManager;

// The component returned belongs to the prefab itself, so callers spawn from it and do not show
// it. The pool is created here, before the first Spawn, with a count of 0.
template <class T>
T* LoadPooledTemplate(const char* name) {
    engine::GameObject* prefab = engine::Resources::Load(name);
    if (!prefab) return nullptr;
    PoolManager::CreatePool(prefab, 0);
    return prefab->GetComponent<T>();
}

}  // namespace

void FrameShow::CheckRefr() {
    // Tested on each call because this static reference outlives the scene that the canvas belongs
    // to.
    if (!canvasFrame) {
        if (auto* prefab = LoadPooledTemplate<engine::Canvas>("CanvasFrame")) {
            canvasFrame = PoolManager::Spawn(prefab);
        }
    }
    if (!panelConfirm) panelConfirm = LoadPooledTemplate<PanelConfirm>("PanelConfirm");
    if (!panelRate) panelRate = LoadPooledTemplate<PanelConfirm>("PanelRate");
    if (!panelNotice) panelNotice = LoadPooledTemplate<PanelConfirm>("PanelNotice");
}

PanelConfirm* FrameShow::Create(const engine::Ref<PanelConfirm>& frame) {
    if (!frame || !canvasFrame) return nullptr;
    PanelConfirm* copy = PoolManager::Spawn(frame.get(), canvasFrame->transform(), engine::Vector3(0.0f));
    if (!copy) return nullptr;
    // Kept off until the texts and actions are in place; Show activates it.
    copy->gameObject()->SetActive(false);
    if (auto* rect = copy->gameObject()->GetComponent<engine::RectTransform>()) rect->StretchToParent();
    return copy;
}

PanelConfirm* FrameShow::ShowConfirm(const std::string& title, const std::string& content,
                                     std::function<void()> YesAction, std::function<void()> NoAction) {
    CheckRefr();
    PanelConfirm* frame = Create(panelConfirm);
    if (frame) frame->ShowConfirm(title, content, std::move(YesAction), std::move(NoAction));
    return frame;
}

PanelConfirm* FrameShow::ShowNotice(const std::string& title, const std::string& content,
                                    std::function<void()> okAction) {
    CheckRefr();
    PanelConfirm* frame = Create(panelNotice);
    if (frame) frame->ShowNotice(title, content, std::move(okAction));
    return frame;
}

PanelConfirm* FrameShow::ShowRatePopup(std::function<void()> rateAction, std::function<void()> latterAction) {
    CheckRefr();
    PanelConfirm* frame = Create(panelRate);
    if (!frame) return nullptr;
    // The result of OpenStorePage is not looked at, so rateAction runs even when the page did not
    // open.
    auto rate = [rateAction = std::move(rateAction)] {
        OpenStorePage();
        if (rateAction) rateAction();
    };
    frame->ShowConfirm("Rate us!", "You rating helps us provide updates to the game!", std::move(rate),
                       std::move(latterAction));
    return frame;
}
