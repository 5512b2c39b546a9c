#pragma once

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A horizontal bar with a value from 0 to 1, shown by stretching
// `fillRect` to the value and placing `handleRect` at it. Dragging it sets
// the value while interactable; code may set `value` directly (listeners
// then hear nothing) or through SetValue.
class Slider final : public Selectable, public LayoutController {
public:
    float value = 0.0f;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEventOf<float> onValueChanged;

    // Clamps to 0..1 and tells the listeners when the value changes.
    void SetValue(float newValue);

    bool HandlesDrag() const override { return true; }
    bool DragsFromPress() const override { return true; }
    bool OnPointerDown(const PointerEventData& data) override;
    bool OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    void ArrangeChildren(const UiRect& rect) override;
    void RemapReferences(const CloneMap& map) override;

private:
    void SetFromPointer(Vector2 screen);
};

}  // namespace engine
