#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A one-line text entry. A tap focuses it (and asks the platform for text
// input); typed text and keys come through the input system, from the event
// pump on the desktop or injected by tests. Return or a tap elsewhere ends the edit.
// `textComponent` shows the text with a blinking caret while focused;
// `placeholder` shows while the text is empty.
class InputField final : public Selectable, public LayoutController {
public:
    std::string text;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    // Most characters the text may hold; 0 for no limit.
    int characterLimit = 0;
    UiEventOf<const std::string&> onValueChanged;
    UiEventOf<const std::string&> onEndEdit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Edits while focused.
    void Insert(std::string_view utf8);
    void Backspace();

    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;
    void ArrangeChildren(const UiRect& rect) override;
    void RemapReferences(const CloneMap& map) override;

private:
    friend class UiSystem;
    bool focused_ = false;
};

}  // namespace engine
