#pragma once

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrier,
    ReachableViaLocalArea,
};

const char* NetworkReachabilityName(NetworkReachability reachability);

// What the network interfaces say right now: a running interface with an
// address means reachable (carrier for cellular modems, local area otherwise).
// It does not contact any host, so it is cheap enough to ask every frame.
NetworkReachability ProbeNetworkReachability();

}  // namespace engine
