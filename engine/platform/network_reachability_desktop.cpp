/*
 * Walks the system's interface list once, noting whether a usable carrier or local interface turns
 * up, and decides only after the walk, so the list's order does not matter.
 */
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string_view>

#include "engine/platform/network_reachability.h"

namespace engine {

namespace {

// Interface names that Linux and Android give cellular modems.
bool IsCarrierInterface(std::string_view name) {
    // Prefixes, because a number usually follows: "rmnet0" and "wwan1" both match.
    for (std::string_view prefix : {"rmnet", "wwan", "ccmni", "ppp"}) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace

NetworkReachability ProbeNetworkReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool carrier = false;
    bool localArea = false;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, so this comes before the family is
        // read.
        if (!entry->ifa_addr || !entry->ifa_name) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        (IsCarrierInterface(entry->ifa_name) ? carrier : localArea) = true;
    }
    freeifaddrs(list);
    // Local area wins over carrier: with wlan0 and rmnet0 both running, the answer is
    // ReachableViaLocalArea.
    if (localArea) return NetworkReachability::ReachableViaLocalArea;
    return carrier ? NetworkReachability::ReachableViaCarrier : NetworkReachability::NotReachable;
}

}  // namespace engine
