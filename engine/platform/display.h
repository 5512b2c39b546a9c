#pragma once

namespace engine {

// Whether the host can show a window: on the desktop a display server
// (X11 or Wayland) is named in the environment; a browser page always has
// its canvas.
bool HasDisplay();

}  // namespace engine
