#pragma once

#include "engine/ui/ui_geometry.h"

namespace engine {

// One finger (or the mouse) as interface controls see it. Positions are
// screen pixels from the bottom-left corner.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    // Movement since the last event of this pointer.
    Vector2 delta{0.0f};
    // Unscaled time of the press and of this event.
    float pressTime = 0.0f;
    float time = 0.0f;
};

// Implemented by the components that react to pointers. The event system
// sends a press to the nearest handler above (or on) the touched element
// that takes presses, and, once the finger has moved far enough, offers the
// drag to the nearest one that takes drags; a drag that is taken cancels
// the press, so a swipe over a button does not click it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    // Takes drags at once, without waiting for the finger to move (sliders).
    virtual bool DragsFromPress() const { return false; }

    // False when the control does not take the press (not interactable).
    virtual bool OnPointerDown(const PointerEventData&) { return false; }
    // The press ended, by a release or because a drag took it over.
    virtual void OnPointerUp(const PointerEventData&) {}
    // Released over the control it was pressed on, without a drag.
    virtual void OnPointerClick(const PointerEventData&) {}

    virtual bool OnBeginDrag(const PointerEventData&) { return false; }
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

// Components that place their children or react to their own size; the
// layout pass calls them on the way down, before the children are placed.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    // Before this element's own rectangle is worked out (to size it to its content).
    virtual void PrepareLayout() {}
    // With this element's rectangle known, in its own units.
    virtual void ArrangeChildren(const UiRect& /*rect*/) {}
};

}  // namespace engine
