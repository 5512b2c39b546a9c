#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/frame_base.h"

// A frame with a title, a content text and yes/no answers. It comes from
// the object pool (FrameShow) and goes back to it when it hides.
class PanelConfirm : public FrameBase {
public:
    // Either may be absent (a notice has only a yes).
    engine::Ref<engine::Button> btnYes;
    engine::Ref<engine::Button> btnNo;
    engine::Ref<engine::Text> txtContent;
    engine::Ref<engine::Text> txtTitle;
    std::function<void()> actionYes;
    std::function<void()> actionNo;

    void Start() override;
    // FrameBase's hide, then back to the pool.
    void Hide() override;

    void ShowConfirm(const std::string& title, const std::string& content, std::function<void()> YesAction,
                     std::function<void()> NoAction);
    // Sets only the yes action; the no action stays as it was.
    void ShowNotice(const std::string& title, const std::string& content, std::function<void()> okAction);

    // Runs the answer's action, then hides.
    void OnButtonYes();
    void OnButtonNo();

private:
    void SetTexts(const std::string& title, const std::string& content);
};
