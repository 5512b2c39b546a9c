/*
 * Maps a reachability value to static text, which the caller must not free.
 */
#include "engine/platform/network_reachability.h"

namespace engine {

const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrier: return "ReachableViaCarrier";
        case NetworkReachability::ReachableViaLocalArea: return "ReachableViaLocalArea";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "NotReachable";
}

}  // namespace engine
