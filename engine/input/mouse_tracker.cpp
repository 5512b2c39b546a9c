/*
 * Folds queued mouse states into one frame, stopping before a button changes twice.
 */
#include "engine/input/mouse_tracker.h"

namespace engine {

void MouseTracker::NextFrame() {
    previous_ = buttons_;
    int changed = 0;
    std::size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const Event& event = queue_[used];
        const int changes = event.buttons ^ buttons_;
        // From 0, states 1 then 0 give changes of 1 twice, so the release waits.
        if ((changes & changed) != 0) break;
        changed |= changes;
        buttons_ = event.buttons;
        position_ = event.position;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace engine
