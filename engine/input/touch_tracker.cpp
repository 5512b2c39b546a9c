/*
 * Turns the queue of finger events into one frame's touch list. NextFrame first drops the fingers
 * lifted last frame and resets the rest, then offers queued events to Apply; those refused stay
 * queued in order. Phases and deltas are settled last, from each finger's change mark and
 * lastFrame.
 */
#include "engine/input/touch_tracker.h"

#include <algorithm>

namespace engine {

TouchTracker::Finger* TouchTracker::Find(int fingerId) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.touch.fingerId == fingerId; });
    return it == fingers_.end() ? nullptr : &*it;
}

bool TouchTracker::Apply(const Event& event) {
    Finger* finger = Find(event.finger);
    if (finger && finger->change == Change::Ended) return false;  // lifted this frame; a new touch starts next
    switch (event.kind) {
        case Kind::Down:
            if (!finger) {
                Finger fresh;
                fresh.touch = Touch{event.finger, TouchPhase::Began, event.position, Vector2(0.0f)};
                // Matches the touch point, so Began carries a zero delta.
                fresh.lastFrame = event.position;
                fresh.change = Change::Began;
                fingers_.push_back(fresh);
                return true;
            }
            if (event.position == finger->touch.position) return true;
            if (finger->change == Change::Began) return false;
            // Moves within one frame merge: x going from 10 through 15 to 30 gives a single Moved
            // with a delta of 20.
            finger->touch.position = event.position;
            finger->change = Change::Moved;
            return true;
        case Kind::Up:
        case Kind::Cancel:
            if (!finger) return true;  // nothing to lift
            if (finger->change != Change::None) return false;
            // A cancel carries no real position, so the finger keeps its last one; a lift
            // elsewhere shows in the Ended delta.
            if (event.kind == Kind::Up) finger->touch.position = event.position;
            finger->touch.phase = event.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            finger->change = Change::Ended;
            return true;
    }
    return true;
}

void TouchTracker::NextFrame() {
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) {
        f.lastFrame = f.touch.position;
        f.change = Change::None;
    }

    std::vector<Event> waiting;
    std::vector<int> held;  // fingers whose remaining events wait
    for (const Event& event : queue_) {
        // Only the refused finger is held back: with finger 1 down, finger 2 down, finger 1 up,
        // just the lift waits.
        const bool blocked = std::find(held.begin(), held.end(), event.finger) != held.end();
        if (blocked || !Apply(event)) {
            if (!blocked) held.push_back(event.finger);
            waiting.push_back(event);
        }
    }
    queue_.swap(waiting);

    touches_.clear();
    for (Finger& f : fingers_) {
        f.touch.deltaPosition = f.touch.position - f.lastFrame;
        // Began, Ended and Canceled were already set by Apply and stay.
        if (f.change == Change::None) f.touch.phase = TouchPhase::Stationary;
        if (f.change == Change::Moved) f.touch.phase = TouchPhase::Moved;
        touches_.push_back(f.touch);
    }
}

}  // namespace engine
