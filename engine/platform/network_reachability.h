#pragma once

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrier,
    ReachableViaLocalArea,
};

const char* NetworkReachabilityName(NetworkReachability reachability);

// What the host says about its network right now. On the desktop, the
// interfaces: a running interface with an address means reachable (carrier
// for cellular modems, local area otherwise). In a browser, its online state
// (navigator.onLine), which cannot tell a carrier from a local network, so
// online is reported as local area. Neither contacts any host, so it is cheap
// enough to ask every frame.
NetworkReachability ProbeNetworkReachability();

}  // namespace engine
