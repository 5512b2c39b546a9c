#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "sdk/ad_screen/ad_event.h"

namespace sdk::admob {

// Stand-in for the first ad network's SDK, as the game sees it: an
// initialisation with a completion, and four kinds of ad object (banner
// view, interstitial, rewarded, app-open) that load with a request after a
// latency, fill or fail, and report their events later on the main thread,
// each once per occurrence. Ad-unit identifiers have the network's form,
// "ca-app-pub-" and 16 digits, then "/" and 10 digits (an application
// identifier has "~" in place of "/"); a load for any other identifier fails.
// Nothing loads while the device has no internet connection.
//
// Its settings are the "admob" section of the SDK settings file:
//   {"admob": {"initLatency": 0.3, "fill": true, "loadLatency": 1, "seconds": 5, "outcome": "person",
//              "interstitial": {...}, "rewarded": {"outcome": "skipped"}, "appOpen": {...}, "banner": {...}}}
// The top-level values are every kind's defaults; each kind's section changes them.

inline constexpr const char* kNetworkName = "Admob";

void Configure(const nlohmann::json& section);
bool IsAdUnitId(const std::string& id);
bool IsAppId(const std::string& id);

class MobileAds {
public:
    // `done` runs once the SDK is ready, after the configured latency.
    static void Initialize(std::function<void()> done);
    static bool IsInitialized();
};

struct AdRequest {};

struct AdError {
    std::string message;
};

struct Reward {
    std::string type = "coins";
    double amount = 1.0;
};

enum class AdSize { Banner, SmartBanner };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ScreenOrientation { Portrait, Landscape };

// What the interstitial and the rewarded ad share: one load at a time, and
// the loaded, failed, opening and closed events.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    enum class Kind { Interstitial, Rewarded };

    FullScreenAd(Kind kind, std::string adUnitId) : kind_(kind), adUnitId_(std::move(adUnitId)) {}
    virtual ~FullScreenAd() = default;

    // Ignored while loading or loaded.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    bool IsLoading() const { return loading_; }
    // Nothing happens unless loaded.
    virtual void Show() = 0;
    // Stops a load in flight and lets go of every handler.
    virtual void Destroy();

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;

protected:
    Kind kind_;
    std::string adUnitId_;
    bool loading_ = false;
    bool loaded_ = false;
};

class InterstitialAd final : public FullScreenAd {
public:
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(Kind::Interstitial, std::move(adUnitId)) {}
    void Show() override;
};

class RewardedAd final : public FullScreenAd {
public:
    explicit RewardedAd(std::string adUnitId) : FullScreenAd(Kind::Rewarded, std::move(adUnitId)) {}
    // Watched to the end: earned, then closed; closed early: closed only.
    void Show() override;
    void Destroy() override;

    AdEvent<const AdError&> OnAdFailedToShow;
    AdEvent<const Reward&> OnUserEarnedReward;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    // The size is taken as the network's SDK takes it; the stand-in draws
    // every banner as the same strip at its position.
    BannerView(std::string adUnitId, AdSize, AdPosition position)
        : adUnitId_(std::move(adUnitId)), position_(position) {}
    // The strip appears when the load fills.
    void LoadAd(const AdRequest& request);
    void Destroy();
    bool IsShown() const;

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;

private:
    std::string adUnitId_;
    AdPosition position_;
    bool destroyed_ = false;
};

class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;

    static void LoadAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       LoadCallback callback);
    void Show();
    void Destroy() {}

    AdEvent<> OnAdDidDismissFullScreenContent;
    AdEvent<const AdError&> OnAdFailedToPresentFullScreenContent;
    AdEvent<> OnAdDidPresentFullScreenContent;
    AdEvent<> OnAdDidRecordImpression;
    AdEvent<const std::string&, std::int64_t> OnPaidEvent;

private:
    bool shown_ = false;
};

}  // namespace sdk::admob
