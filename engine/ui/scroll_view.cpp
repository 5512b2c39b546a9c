/*
 * Scrolls by changing the content's anchoredPosition. OnDrag adds the pointer's movement and keeps
 * a smoothed velocity, Update spends that velocity once the drag is over, and ArrangeChildren
 * pulls the content back into bounds. ArrangeChildren also stores the view rectangle that the
 * normalized position methods read, so those work from the latest layout.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

// How far `inner` has to move on one axis to cover as much of `outer` as it
// can: a shorter inner keeps its top (or left) edge on the view's.
float AxisOvershoot(float innerMin, float innerMax, float outerMin, float outerMax, bool keepHigh) {
    if (innerMax - innerMin <= outerMax - outerMin) {
        return keepHigh ? outerMax - innerMax : outerMin - innerMin;
    }
    // Content from 20 to 320 in a view from 0 to 200 leaves a gap of 20 at the low end, so it
    // moves by -20.
    if (innerMin > outerMin) return outerMin - innerMin;
    if (innerMax < outerMax) return outerMax - innerMax;
    return 0.0f;
}

}  // namespace

// Needs a non-null content; ArrangeChildren checks that first.
Vector2 ScrollView::Overshoot(const UiRect& view) const {
    const UiRect placed = content->PlaceIn(view);
    return {AxisOvershoot(placed.min.x, placed.max.x, view.min.x, view.max.x, false),
            AxisOvershoot(placed.min.y, placed.max.y, view.min.y, view.max.y, true)};
}

float ScrollView::verticalNormalizedPosition() const {
    if (!content) return 0.0f;
    const UiRect placed = content->PlaceIn(view_);
    const float room = placed.height() - view_.height();
    if (room <= 0.0f) return 1.0f;
    return std::clamp((view_.min.y - placed.min.y) / room, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    if (!content) return;
    const UiRect placed = content->PlaceIn(view_);
    const float room = placed.height() - view_.height();
    if (room <= 0.0f) return;
    // The content's bottom edge belongs position * room below the view's: with room 100, position
    // 0.25 puts it 25 below.
    content->anchoredPosition.y += (view_.min.y - std::clamp(position, 0.0f, 1.0f) * room) - placed.min.y;
    velocity_.y = 0.0f;
}

bool ScrollView::OnBeginDrag(const PointerEventData&) {
    if (!content) return false;
    dragging_ = true;
    velocity_ = Vector2(0.0f);
    return true;
}

void ScrollView::OnDrag(const PointerEventData& data) {
    auto* own = gameObject()->GetComponent<RectTransform>();
    if (!content || !own) return;
    // The anchored position is in the view's units, so the screen movement is converted first, as
    // a vector without translation.
    Vector2 delta = own->localToScreen().Inverse().ApplyVector(data.delta);
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    content->anchoredPosition += delta;
    // Skips the division when no time has passed; blending half and half evens out jerky pointer
    // movement.
    if (Time::unscaledDeltaTime > 0.0f) {
        velocity_ = glm::mix(velocity_, delta / Time::unscaledDeltaTime, 0.5f);
    }
}

void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::Update() {
    if (dragging_ || !content || !inertia) return;
    const float dt = Time::unscaledDeltaTime;
    // The decay below only approaches zero, so a slow glide is ended here.
    if (glm::length(velocity_) < 1.0f) {
        velocity_ = Vector2(0.0f);
        return;
    }
    content->anchoredPosition += velocity_ * dt;
    // The power makes the decay independent of frame rate: 0.135 leaves about 0.82 of the speed
    // after 0.1 seconds.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
}

void ScrollView::ArrangeChildren(const UiRect& rect) {
    view_ = rect;
    if (!content) return;
    // The content may size itself to what it holds; that has to happen before it is kept in bounds.
    PrepareLayoutOf(*content->gameObject());
    Vector2 overshoot = Overshoot(rect);
    if (!horizontal) overshoot.x = 0.0f;
    if (!vertical) overshoot.y = 0.0f;
    content->anchoredPosition += overshoot;
    // Ends the glide on an axis that reached its limit, or it would push outwards again next
    // frame.
    if (overshoot.x != 0.0f) velocity_.x = 0.0f;
    if (overshoot.y != 0.0f) velocity_.y = 0.0f;
}

}  // namespace engine
