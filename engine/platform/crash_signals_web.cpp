/*
 * Keeps both calls linkable in a page, where they do nothing.
 */
#include "engine/platform/crash_signals.h"

namespace engine {

void InstallCrashHandler(void (*)(int)) {}
void RemoveCrashHandler() {}

}  // namespace engine
