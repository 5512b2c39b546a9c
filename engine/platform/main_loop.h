#pragma once

#include <functional>

namespace engine {

// The host's frame loop: `frame` runs once a display frame until it returns
// false, then `stopped` runs once.
//
// On the desktop the loop runs inside this call, which returns after
// `stopped`. In a browser the page's animation frame calls `frame` and this
// returns at once, before the first frame: whatever the two functions use
// must be owned by them, not by the caller's stack.
void RunMainLoop(std::function<bool()> frame, std::function<void()> stopped);

}  // namespace engine
