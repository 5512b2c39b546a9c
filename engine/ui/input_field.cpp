/*
 * Edits the field's text and mirrors it into the Text components that display it. Focus is
 * requested from UiSystem, and focused_ is only read here; Insert and Backspace do nothing without
 * it. Edits change `text` and raise onValueChanged, while the display catches up in
 * ArrangeChildren during layout.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// UTF-8 bytes after the first of a character have 10 as their top two bits.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CountCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += IsContinuationByte(c) ? 0 : 1;
    return n;
}

}  // namespace

void InputField::ActivateInputField() {
    if (isActiveAndEnabled() && IsInteractable()) gameObject()->world().GetSystem<UiSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    if (auto* system = gameObject()->world().FindSystem<UiSystem>()) system->SetFocus(nullptr);
}

void InputField::Insert(std::string_view utf8) {
    if (!focused_ || utf8.empty()) return;
    std::string added;
    std::size_t count = CountCodePoints(text);
    for (std::size_t i = 0; i < utf8.size();) {
        // Steps over one whole character, so the limit drops it entirely or not at all and never
        // splits its bytes.
        std::size_t j = i + 1;
        while (j < utf8.size() && IsContinuationByte(utf8[j])) ++j;
        const bool control = utf8[i] == '\n' || utf8[i] == '\r' || utf8[i] == '\t';
        if (!control && (characterLimit <= 0 || count < static_cast<std::size_t>(characterLimit))) {
            added.append(utf8.substr(i, j - i));
            ++count;
        }
        i = j;
    }
    // Input that was all control characters or over the limit raises no change event.
    if (added.empty()) return;
    text += added;
    onValueChanged.Invoke(text);
}

// Removes one code point: the trailing continuation bytes first, then the lead byte, so a two-byte
// letter goes in one press.
void InputField::Backspace() {
    if (!focused_ || text.empty()) return;
    while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
    onValueChanged.Invoke(text);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::ArrangeChildren(const UiRect&) {
    if (Text* shown = textComponent.get()) {
        const bool caretOn = focused_ && std::fmod(Time::unscaledTime, 1.0f) < 0.5f;
        // With rich text off, typed markup is shown as it stands.
        shown->richText = false;
        shown->text = caretOn ? text + "|" : text;
    }
    if (Text* hint = placeholder.get()) {
        hint->SetEnabled(text.empty() && !focused_);
    }
}

void InputField::RemapReferences(const CloneMap& map) {
    textComponent.Remap(map);
    placeholder.Remap(map);
}

}  // namespace engine
