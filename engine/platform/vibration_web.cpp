#include <emscripten/emscripten.h>

#include "engine/platform/vibration.h"

namespace engine {

void VibrateOnce() {
    // The same 200 ms buzz as the desktop's. Browsers without the call (most
    // desktop ones, iOS) have no motor to reach, so there is nothing to do.
    MAIN_THREAD_EM_ASM({
        if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate(200);
    });
}

}  // namespace engine
