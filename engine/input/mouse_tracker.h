#pragma once

#include <vector>

#include "engine/input/touch.h"

namespace engine {

// The mouse as one frame sees it. Like fingers, a button changes at most
// once a frame; a second change waits for the next frame.
class MouseTracker {
public:
    void Update(Vector2 position, int buttons) { queue_.push_back({position, buttons}); }
    void NextFrame();

    Vector2 position() const { return position_; }
    bool Held(int button) const { return Bit(buttons_, button); }
    bool Pressed(int button) const { return Bit(buttons_ & ~previous_, button); }
    bool Released(int button) const { return Bit(previous_ & ~buttons_, button); }

private:
    struct Event {
        Vector2 position;
        int buttons;
    };
    static bool Bit(int set, int button) { return button >= 0 && button < 31 && (set >> button & 1) != 0; }

    std::vector<Event> queue_;
    Vector2 position_{0.0f};
    int buttons_ = 0;
    int previous_ = 0;
};

}  // namespace engine
