#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

// Stand-in for the second ad network's SDK, as the game sees it: initialise
// with a game identifier, placements that become ready some time after
// initialisation, showing a placement with a result callback, and a
// positioned banner. Placements load by themselves after initialisation and
// again after each show; a load that does not fill is tried again later.
// The network is unreachable while the device has no internet connection.
//
// Its settings are the "vela" section of the SDK settings file:
//   {"vela": {"initLatency": 0.5, "fill": true, "loadLatency": 1, "seconds": 5,
//             "outcome": "person", "retryDelay": 5,
//             "placements": {"rewardedVideo": {"outcome": "finished"}, "myBanner": {"fill": false}}}}
// The top-level values are every placement's defaults; "placements" changes
// them per placement. Known placements: "video" (an interstitial),
// "rewardedVideo" (a rewarded video), "myBanner" (the banner), and any named
// under "placements" ("rewarded": true makes one a rewarded video).
class VelaAds {
public:
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
    // The SDK's banner positions, as numbered by the network.
    enum class BannerPosition { TopLeft = 0, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

    struct ShowOptions {
        std::function<void(ShowResult)> resultCallback;
    };

    static constexpr const char* kNetworkName = "VelaAds";

    // Forgets every earlier call, as a fresh app run would, and takes these settings.
    static void Configure(const nlohmann::json& section);

    // Asks for initialisation; it completes after the configured latency.
    // Ignored while initialised or initialising. An identifier that is not a
    // string of digits is refused with an error line.
    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsInitialized();
    static bool IsReady(const std::string& placement);
    // The result comes later, on the main thread, exactly once: failed when
    // the placement is not ready or another ad is on screen.
    static void Show(const std::string& placement, ShowOptions options);

    static void SetBannerPosition(BannerPosition position);
    // Shows the banner of a ready banner placement; nothing otherwise.
    static void ShowBanner(const std::string& placement);
    static void HideBanner();
};

const char* ShowResultName(VelaAds::ShowResult result);

}  // namespace sdk
