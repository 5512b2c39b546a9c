#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A view the player drags to scroll its `content` (a child, usually taller
// than the view) up and down or sideways; the content never leaves a gap
// at either end, and a flick keeps it gliding for a while. Put a RectMask
// on the same object to clip the content to the view. It runs on unscaled
// time, so it works while the game is paused.
class ScrollView final : public Component, public PointerHandler, public LayoutController {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // The share of its speed a glide keeps after one second.
    float decelerationRate = 0.135f;

    Vector2 velocity() const { return velocity_; }
    // 0 with the content's bottom in view, 1 with its top in view.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    bool HandlesDrag() const override { return true; }
    bool OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void Update() override;
    void ArrangeChildren(const UiRect& rect) override;
    void RemapReferences(const CloneMap& map) override { content.Remap(map); }

private:
    // How far the content may move from where it is, per axis, to stay in bounds.
    Vector2 Overshoot(const UiRect& view) const;

    bool dragging_ = false;
    Vector2 velocity_{0.0f};
    UiRect view_;
};

}  // namespace engine
