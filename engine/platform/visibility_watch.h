#pragma once

#include <functional>

namespace engine {

// Tells `changed(hidden)` at once when the host hides or shows the program
// and its frame loop stops meanwhile: a browser runs no animation frame for
// a hidden page, so a window event saying so would wait for the page's
// return. On the desktop the frame loop runs on and the window's own events
// say it through the event pump, so nothing is watched there. One watch at a
// time: a newer one replaces the older.
class VisibilityWatch {
public:
    explicit VisibilityWatch(std::function<void(bool hidden)> changed);
    ~VisibilityWatch();
    VisibilityWatch(const VisibilityWatch&) = delete;
    VisibilityWatch& operator=(const VisibilityWatch&) = delete;

    // Whether this watch reports the changes (then the window's shown and
    // hidden events say the same later, and are not to be taken again).
    bool watching() const;

private:
    // Read only by the browser's watch; the desktop has none.
    [[maybe_unused]] unsigned long id_ = 0;
};

}  // namespace engine
