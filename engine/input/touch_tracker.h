#pragma once

#include <vector>

#include "engine/input/touch.h"

namespace engine {

// Turns finger events, as they arrive between frames, into one touch record
// per finger per frame. A finger changes phase at most once a frame: an
// event that would change it again waits for the next frame, with every
// later event of that finger, so a tap shorter than a frame still shows
// Began and then Ended, and movement just before a lift still shows as Moved.
class TouchTracker {
public:
    // The finger is on the screen at `position` (first contact or a move).
    void Down(int fingerId, Vector2 position) { queue_.push_back({Kind::Down, fingerId, position}); }
    void Up(int fingerId, Vector2 position) { queue_.push_back({Kind::Up, fingerId, position}); }
    void Cancel(int fingerId) { queue_.push_back({Kind::Cancel, fingerId, {}}); }

    void NextFrame();
    // In the order the fingers touched down.
    const std::vector<Touch>& touches() const { return touches_; }

private:
    enum class Kind { Down, Up, Cancel };
    struct Event {
        Kind kind;
        int finger;
        Vector2 position;
    };
    enum class Change { None, Began, Moved, Ended };
    struct Finger {
        Touch touch;
        Vector2 lastFrame{0.0f};
        Change change = Change::None;
    };

    Finger* Find(int fingerId);
    // Applies the event, or returns false when it must wait for the next frame.
    bool Apply(const Event& event);

    std::vector<Event> queue_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
};

}  // namespace engine
