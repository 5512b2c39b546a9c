/*
 * Reads the browser's online flag on its main thread and waits for the 1 or 0 that comes back.
 */
#include <emscripten/emscripten.h>

#include "engine/platform/network_reachability.h"

namespace engine {

NetworkReachability ProbeNetworkReachability() {
    const int online = MAIN_THREAD_EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
    return online ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
}

}  // namespace engine
