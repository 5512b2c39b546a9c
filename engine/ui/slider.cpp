/*
 * Turns presses and drags into a value through SetFromPointer and SetValue; ArrangeChildren then
 * shows that value through the anchors of the fill and handle.
 */
#include "engine/ui/slider.h"

#include "engine/core/game_object.h"

namespace engine {

void Slider::SetValue(float newValue) {
    const float clamped = std::clamp(newValue, 0.0f, 1.0f);
    // An unchanged value stops here, so holding the pointer still raises no events.
    if (clamped == value) return;
    value = clamped;
    onValueChanged.Invoke(value);
}

bool Slider::OnPointerDown(const PointerEventData& data) {
    if (!Selectable::OnPointerDown(data)) return false;
    SetFromPointer(data.position);
    return true;
}

bool Slider::OnBeginDrag(const PointerEventData&) { return IsInteractable(); }

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::SetFromPointer(Vector2 screen) {
    const auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt || rt->rect().width() <= 0.0f) return;
    const Vector2 local = rt->ScreenToLocal(screen);
    // With a rectangle from -100 to 100, a pointer at local x 50 gives 150 / 200 = 0.75; SetValue
    // clamps positions past the ends.
    SetValue((local.x - rt->rect().min.x) / rt->rect().width());
}

void Slider::ArrangeChildren(const UiRect&) {
    // Code may have written value directly, so it is clamped again, without an event.
    value = std::clamp(value, 0.0f, 1.0f);
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {value, 1.0f};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {value, 0.0f};
        handle->anchorMax = {value, 1.0f};
    }
}

void Slider::RemapReferences(const CloneMap& map) {
    fillRect.Remap(map);
    handleRect.Remap(map);
}

}  // namespace engine
