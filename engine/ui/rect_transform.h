#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// Where an interface element sits inside its parent's rectangle. The
// anchors are fractions of the parent's rectangle (0,0 bottom-left, 1,1
// top-right); equal anchors pin the element to a point, apart anchors
// stretch it with the parent. The pivot is the fraction of the element's
// own rectangle that lands on the anchor point plus `anchoredPosition`;
// `sizeDelta` is the size, or with stretching anchors how much larger than
// the anchored area the element is. Units are canvas units (the reference
// resolution's pixels). The object's Transform adds its local position (x,
// y), rotation about z and scale on top, about the pivot, so tweens can
// move, turn and pulse interface elements.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Edge offsets from the anchored area: lower-left and upper-right corners.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }
    void SetOffsets(Vector2 min, Vector2 max);
    // Fills the parent exactly: anchors at the corners, both edge offsets zero.
    void StretchToParent();

    // The element's rectangle inside a parent rectangle, in the parent's
    // units, and the point of it the pivot is at.
    UiRect PlaceIn(const UiRect& parent, Vector2* pivotPoint = nullptr) const;

    // Results of the latest layout. The rectangle is in the element's own
    // units with the pivot at the origin.
    const UiRect& rect() const { return rect_; }
    const Affine2& localToScreen() const { return localToScreen_; }
    Vector2 ScreenToLocal(Vector2 screen) const { return localToScreen_.Inverse().Apply(screen); }
    bool ContainsScreenPoint(Vector2 screen) const { return rect_.Contains(ScreenToLocal(screen)); }
    UiRect screenBounds() const { return BoundsOnScreen(rect_, localToScreen_); }

    void SetLayoutResult(const UiRect& rect, const Affine2& localToScreen) {
        rect_ = rect;
        localToScreen_ = localToScreen;
    }

private:
    UiRect rect_;
    Affine2 localToScreen_;
};

}  // namespace engine
