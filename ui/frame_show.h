#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "ui/panel_confirm.h"

// Opens confirm, notice and rating frames on demand. The overlay canvas and
// the frames are copies of the templates "CanvasFrame", "PanelConfirm",
// "PanelRate" and "PanelNotice", taken from the object pool; a frame goes
// back to the pool when it is answered or closed. The canvas lives in the
// scene it was made in; the next call after that scene is gone makes another.
class FrameShow {
public:
    static inline engine::Ref<engine::Canvas> canvasFrame;
    static inline engine::Ref<PanelConfirm> panelConfirm;
    static inline engine::Ref<PanelConfirm> panelRate;
    static inline engine::Ref<PanelConfirm> panelNotice;

    // Null when a template is missing (logged by the loader).
    static PanelConfirm* ShowConfirm(const std::string& title, const std::string& content,
                                     std::function<void()> YesAction, std::function<void()> NoAction);
    static PanelConfirm* ShowNotice(const std::string& title, const std::string& content,
                                    std::function<void()> okAction);
    // "Rate us!": yes opens the store page, then runs rateAction; no runs latterAction.
    static PanelConfirm* ShowRatePopup(std::function<void()> rateAction, std::function<void()> latterAction);

private:
    // Makes the canvas again if it is gone and loads any template not loaded yet.
    static void CheckRefr();
    // A deactivated copy of `frame` filling the canvas.
    static PanelConfirm* Create(const engine::Ref<PanelConfirm>& frame);
};
