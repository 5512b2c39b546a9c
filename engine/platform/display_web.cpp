/*
 * Answers true without asking the browser, so callers need no special case.
 */
#include "engine/platform/display.h"

namespace engine {

bool HasDisplay() { return true; }

}  // namespace engine
