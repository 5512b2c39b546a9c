/*
 * Fakes an ad network: it decides how each load and show ends from configured settings and reports
 * the result later through callbacks. Configure fills the shared State, which the ad classes then
 * read. A load fixes its outcome when asked and delivers it after the kind's latency; a
 * full-screen show goes through ShowScreen, and a banner goes to AdBanner once its load fills. The
 * deferred callbacks share one SdkTimers, so a new Configure drops those still pending. Ad objects
 * must be owned by a shared_ptr, because the callbacks hold them weakly.
 */
#include "sdk/admob_ads/admob_ads.h"

#include <regex>
#include <utility>

#include "engine/core/log.h"
#include "engine/device/application.h"
#include "sdk/ad_screen/ad_banner.h"
#include "sdk/ad_screen/ad_screen.h"
#include "sdk/ad_screen/ad_unit_settings.h"
#include "sdk/ad_screen/sdk_host.h"

namespace sdk::admob {

namespace {

// The order matters: the values index AdmobState::kinds and must match the section names in
// Configure. Rewarded is 1, so it reads kinds[1], filled from "rewarded".
enum class UnitKind { Interstitial, Rewarded, AppOpen, Banner };

struct AdmobState {
    float initLatency = 0.3f;
    AdUnitSettings kinds[4];
    bool initializing = false;
    bool initialized = false;
    // Callbacks of Initialize calls made before the SDK is ready; they run in the order they were
    // added.
    std::vector<std::function<void()>> waiting;
};

AdmobState& State() {
    static AdmobState state;
    return state;
}

const AdUnitSettings& SettingsOf(UnitKind kind) { return State().kinds[static_cast<int>(kind)]; }

SdkTimers& Timers() {
    static SdkTimers timers;
    return timers;
}

// What a load of `kind` for `adUnitId` comes back with: nothing (filled) or the error.
std::optional<AdError> LoadOutcome(UnitKind kind, const std::string& adUnitId) {
    // The checks run from the caller's mistake to the configured result, so a malformed identifier
    // is reported as such even when the device is offline or fill is off.
    if (!IsAdUnitId(adUnitId)) return AdError{"Invalid ad unit id: '" + adUnitId + "'"};
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        return AdError{"Network error"};
    }
    if (!SettingsOf(kind).fill) return AdError{"No fill"};
    return std::nullopt;
}

// Puts a full-screen ad of `kind` up; `onEnd` gets whether it was watched to the end.
bool ShowScreen(UnitKind kind, AdFormat format, std::function<void(bool watched)> onEnd) {
    // The return value is AdScreen's answer on whether the ad went up. Callers that test it treat
    // false as a refused show.
    AdScreenShow show;
    show.network = kNetworkName;
    show.format = format;
    show.seconds = SettingsOf(kind).seconds;
    show.viewer = SettingsOf(kind).viewer;
    show.onEnd = [onEnd = std::move(onEnd)](AdScreenEnd end) {
        const bool watched = end == AdScreenEnd::Watched;
        // The end is passed on by a zero-second timer, so onEnd runs in a later call and not
        // inside AdScreen's own callback, and a Configure in between drops it.
        Timers().After(0.0f, [onEnd, watched] { onEnd(watched); });
    };
    return AdScreen::Show(std::move(show));
}

BannerPlace PlaceOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return BannerPlace::TopCenter;
        case AdPosition::Bottom: return BannerPlace::BottomCenter;
        case AdPosition::TopLeft: return BannerPlace::TopLeft;
        case AdPosition::TopRight: return BannerPlace::TopRight;
        case AdPosition::BottomLeft: return BannerPlace::BottomLeft;
        case AdPosition::BottomRight: return BannerPlace::BottomRight;
        case AdPosition::Center: return BannerPlace::Center;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return BannerPlace::BottomCenter;
}

}  // namespace

void Configure(const nlohmann::json& section) {
    // Cancel the old timers before the state is replaced; otherwise a callback from the previous
    // configuration could mark the fresh state as initialised.
    Timers().Restart();
    State() = AdmobState{};
    AdmobState& state = State();
    state.initLatency = ReadSeconds(section, "initLatency", state.initLatency, "admob");
    const AdUnitSettings defaults = ReadAdUnitSettings(section, AdUnitSettings{}, "admob");
    const char* names[4] = {"interstitial", "rewarded", "appOpen", "banner"};
    for (int i = 0; i < 4; ++i) {
        const auto kind = section.find(names[i]);
        // A kind without its own section takes the top-level defaults whole. One with a section
        // starts from those defaults, and the "admob.<kind>" label is passed along with it.
        state.kinds[i] = kind == section.end() ? defaults
                                                : ReadAdUnitSettings(*kind, defaults, std::string("admob.") + names[i]);
    }
}

bool IsAdUnitId(const std::string& id) {
    static const std::regex form(R"(ca-app-pub-\d{16}/\d{10})");
    // regex_match has to cover the whole string, so extra characters before or after the
    // identifier make it invalid. The pattern is compiled once, on the first call.
    return std::regex_match(id, form);
}

bool IsAppId(const std::string& id) {
    static const std::regex form(R"(ca-app-pub-\d{16}~\d{10})");
    return std::regex_match(id, form);
}

// Three cases: when ready, the callback is only deferred; while initialising, it joins the queue;
// otherwise this call also starts the one timer. An empty callback is accepted and still starts
// the initialisation.
void MobileAds::Initialize(std::function<void()> done) {
    AdmobState& state = State();
    if (state.initialized) {
        if (done) Timers().After(0.0f, std::move(done));
        return;
    }
    if (done) state.waiting.push_back(std::move(done));
    if (state.initializing) return;
    state.initializing = true;
    Timers().After(state.initLatency, [] {
        AdmobState& s = State();
        s.initializing = false;
        s.initialized = true;
        engine::Log::Info(std::string(kNetworkName) + ": initialised");
        // The list is moved out before the callbacks run, so one that calls Configure, which
        // replaces the state, does not destroy the list being walked.
        auto waiting = std::move(s.waiting);
        for (auto& fn : waiting) fn();
    });
}

bool MobileAds::IsInitialized() { return State().initialized; }

// ---- interstitial and rewarded

void FullScreenAd::LoadAd(const AdRequest&) {
    // A second request during a load, or with an ad in hand, produces no event, so a caller must
    // not wait for one.
    if (loading_ || loaded_) return;
    loading_ = true;
    const UnitKind kind = kind_ == FullScreenAd::Kind::Interstitial ? UnitKind::Interstitial : UnitKind::Rewarded;
    // A weak pointer lets the owner drop the ad during the latency; the timer then finds nothing
    // and returns.
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    // The outcome is fixed now and not when the timer fires: a connection lost during the latency
    // does not turn a fill into an error.
    const std::optional<AdError> outcome = LoadOutcome(kind, adUnitId_);
    Timers().After(SettingsOf(kind).loadLatency, [weak, outcome] {
        auto self = weak.lock();
        if (!self || !self->loading_) return;
        // Both flags are settled before the event fires, so a loaded handler can call Show at once
        // and a failed handler can call LoadAd again.
        self->loading_ = false;
        self->loaded_ = !outcome;
        if (outcome) {
            self->OnAdFailedToLoad.Invoke(*outcome);
        } else {
            self->OnAdLoaded.Invoke();
        }
    });
}

void FullScreenAd::Destroy() {
    loading_ = loaded_ = false;
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
    OnAdOpening.Clear();
    OnAdClosed.Clear();
}

void InterstitialAd::Show() {
    if (!loaded_) return;
    // A forced failure uses the ad up and is only logged, as this class has no failed-to-show
    // event.
    if (SettingsOf(UnitKind::Interstitial).failShow) {
        loaded_ = false;
        engine::Log::Warning(std::string(kNetworkName) + ": interstitial failed to show");
        return;
    }
    std::weak_ptr<InterstitialAd> weak = std::static_pointer_cast<InterstitialAd>(shared_from_this());
    if (!ShowScreen(UnitKind::Interstitial, AdFormat::Interstitial, [weak](bool) {
            if (auto self = weak.lock()) self->OnAdClosed.Invoke();
        })) {
        return;
    }
    // Cleared only after the screen has accepted the ad. When ShowScreen refuses, the ad stays
    // loaded and Show can be tried again without a new load.
    loaded_ = false;
    Timers().After(0.0f, [weak] {
        if (auto self = weak.lock()) self->OnAdOpening.Invoke();
    });
}

void RewardedAd::Show() {
    if (!loaded_) return;
    // Unlike the interstitial, the ad is used up before anything is tried, so after either failure
    // below a new LoadAd is needed. Both failures are reported through OnAdFailedToShow.
    loaded_ = false;
    std::weak_ptr<RewardedAd> weak = std::static_pointer_cast<RewardedAd>(shared_from_this());
    if (SettingsOf(UnitKind::Rewarded).failShow) {
        Timers().After(0.0f, [weak] {
            if (auto self = weak.lock()) self->OnAdFailedToShow.Invoke(AdError{"Internal error"});
        });
        return;
    }
    if (!ShowScreen(UnitKind::Rewarded, AdFormat::Rewarded, [weak](bool watched) {
            auto self = weak.lock();
            if (!self) return;
            // The reward comes before the close, so a close handler can already rely on whether it
            // was earned.
            if (watched) self->OnUserEarnedReward.Invoke(Reward{});
            self->OnAdClosed.Invoke();
        })) {
        Timers().After(0.0f, [weak] {
            if (auto self = weak.lock()) self->OnAdFailedToShow.Invoke(AdError{"Another ad is showing"});
        });
        return;
    }
    Timers().After(0.0f, [weak] {
        if (auto self = weak.lock()) self->OnAdOpening.Invoke();
    });
}

void RewardedAd::Destroy() {
    FullScreenAd::Destroy();
    OnAdFailedToShow.Clear();
    OnUserEarnedReward.Clear();
}

// ---- banner

void BannerView::LoadAd(const AdRequest&) {
    // There is no guard against a load in flight here: each call sets its own timer and reports
    // its own result.
    std::weak_ptr<BannerView> weak = weak_from_this();
    const std::optional<AdError> outcome = LoadOutcome(UnitKind::Banner, adUnitId_);
    Timers().After(SettingsOf(UnitKind::Banner).loadLatency, [weak, outcome] {
        auto self = weak.lock();
        // Destroy is final for a view: destroyed_ is not reset, so a load that comes due
        // afterwards neither draws the strip nor raises an event.
        if (!self || self->destroyed_) return;
        if (outcome) {
            self->OnAdFailedToLoad.Invoke(*outcome);
            return;
        }
        AdBanner::Show(kNetworkName, PlaceOf(self->position_));
        self->OnAdLoaded.Invoke();
    });
}

void BannerView::Destroy() {
    // Hide names only the network and not the view, so a repeated Destroy must not reach it: it
    // could take down a strip shown since by another view.
    if (destroyed_) return;
    destroyed_ = true;
    AdBanner::Hide(kNetworkName);
}

bool BannerView::IsShown() const { return !destroyed_ && AdBanner::IsShown(kNetworkName); }

// ---- app open

void AppOpenAd::LoadAd(const std::string& adUnitId, ScreenOrientation, const AdRequest&, LoadCallback callback) {
    const std::optional<AdError> outcome = LoadOutcome(UnitKind::AppOpen, adUnitId);
    // The ad object exists only once the load has filled, and the callback gets either the ad or
    // the error, with the other empty. It must keep the shared_ptr it is given, or the ad is gone
    // when it returns.
    Timers().After(SettingsOf(UnitKind::AppOpen).loadLatency, [outcome, callback = std::move(callback)] {
        if (!callback) return;
        if (outcome) {
            callback(nullptr, outcome);
        } else {
            callback(std::make_shared<AppOpenAd>(), std::nullopt);
        }
    });
}

void AppOpenAd::Show() {
    std::weak_ptr<AppOpenAd> weak = weak_from_this();
    if (shown_ || SettingsOf(UnitKind::AppOpen).failShow || AdScreen::IsShowing()) {
        // An ad already shown takes precedence in the message. The other refusals leave shown_
        // false, so the same ad can be shown later.
        const std::string why = shown_ ? "The ad has already been shown" : "The ad could not be presented";
        Timers().After(0.0f, [weak, why] {
            if (auto self = weak.lock()) self->OnAdFailedToPresentFullScreenContent.Invoke(AdError{why});
        });
        return;
    }
    shown_ = true;
    ShowScreen(UnitKind::AppOpen, AdFormat::AppOpen, [weak](bool) {
        if (auto self = weak.lock()) self->OnAdDidDismissFullScreenContent.Invoke();
    });
    // One timer raises the three events, which fixes their order: presented, impression, paid.
    Timers().After(0.0f, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->OnAdDidPresentFullScreenContent.Invoke();
        self->OnAdDidRecordImpression.Invoke();
        self->OnPaidEvent.Invoke("USD", 1200);
    });
}

}  // namespace sdk::admob
