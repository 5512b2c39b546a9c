/*
 * A display variable that is set but empty counts as no display.
 */
#include "engine/platform/display.h"

#include <cstdlib>

namespace engine {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace engine
