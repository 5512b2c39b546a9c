#pragma once

namespace engine {

// One short buzz of the host's vibration motor, when it has one: the first
// haptic device that can rumble on the desktop (one info line, once, when
// there is none), the browser's navigator.vibrate in a page (nothing where
// the browser has no such call). It never fails.
void VibrateOnce();

}  // namespace engine
