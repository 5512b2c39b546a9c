/*
 * Imitates an ad network with timers in place of a server. Configure fills the table of
 * placements, and Initialize, once its delay has passed with a network present, starts a load for
 * each of them. A load ends in a ready placement or in another try later; Show uses up the
 * readiness and starts the next load at once. All of this works on one shared state, which
 * Configure replaces, so it has to run before Initialize for there to be placements to load.
 */
#include "sdk/vela_ads/vela_ads.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/device/application.h"
#include "sdk/ad_screen/ad_banner.h"
#include "sdk/ad_screen/ad_screen.h"
#include "sdk/ad_screen/ad_unit_settings.h"
#include "sdk/ad_screen/sdk_host.h"

namespace sdk {

namespace {

using BannerPosition = VelaAds::BannerPosition;

// ready and loading are never both true: Load refuses to start while either is set, and Show
// clears ready before it loads again.
struct Placement {
    AdUnitSettings settings;
    bool rewarded = false;
    bool ready = false;
    bool loading = false;
};

struct VelaState {
    float initLatency = 0.5f;
    AdUnitSettings defaults;
    std::map<std::string, Placement> placements;
    std::string gameId;
    bool initializing = false;
    bool initialized = false;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
};

VelaState& State() {
    static VelaState state;
    return state;
}

bool Online() { return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable; }

// Accepts 1 to 32 ASCII digits: "1234567" passes, while an empty id or "12a" does not.
bool IsGameId(const std::string& id) {
    return !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Configure restarts them, so timers of an earlier run do nothing.
SdkTimers& Timers() {
    static SdkTimers timers;
    return timers;
}

// Does nothing for an unknown name or a placement already loading or ready, so repeated calls do
// not stack up timers.
void Load(const std::string& name) {
    auto found = State().placements.find(name);
    if (found == State().placements.end() || found->second.loading || found->second.ready) return;
    Placement& placement = found->second;
    placement.loading = true;
    Timers().After(placement.settings.loadLatency, [name] {
        // Looked up again by name, so the waiting timer holds no reference into the placement
        // table.
        Placement& p = State().placements[name];
        p.loading = false;
        // The network is checked when the load ends, not when it starts, so a connection that
        // returns during the wait is enough.
        if (!Online()) {
            engine::Log::Warning(std::string(VelaAds::kNetworkName) + ": placement '" + name + "' failed to load: no network");
        } else if (!p.settings.fill) {
            engine::Log::Info(std::string(VelaAds::kNetworkName) + ": placement '" + name + "' has no fill");
        } else {
            p.ready = true;
            engine::Log::Info(std::string(VelaAds::kNetworkName) + ": placement '" + name + "' ready");
            return;
        }
        // Reached only after a failed load. loading is already false, so the next Load gets past
        // its guard. With a loadLatency of 1 and a retryDelay of 5, tries that keep failing end 1,
        // 7 and 13 seconds after the first call.
        Timers().After(p.settings.retryDelay, [name] { Load(name); });
    });
}

// Sends the result through a timer with no delay, so the game's callback does not run inside its
// own call to Show. The timer keeps a copy of the callback, as the options may be gone by then.
void Deliver(const VelaAds::ShowOptions& options, VelaAds::ShowResult result) {
    if (!options.resultCallback) return;
    Timers().After(0.0f, [callback = options.resultCallback, result] { callback(result); });
}

}  // namespace

const char* ShowResultName(VelaAds::ShowResult result) {
    switch (result) {
        case VelaAds::ShowResult::Failed: return "Failed";
        case VelaAds::ShowResult::Skipped: return "Skipped";
        case VelaAds::ShowResult::Finished: return "Finished";
    }
    // Reached only by a value outside the enum, for instance one cast from a number.
    return "Failed";
}

void VelaAds::Configure(const nlohmann::json& section) {
    Timers().Restart();
    State() = VelaState{};
    VelaState& state = State();
    state.initLatency = ReadSeconds(section, "initLatency", state.initLatency, "vela");
    state.defaults = ReadAdUnitSettings(section, AdUnitSettings{}, "vela");
    // These three exist even when the section does not list them, and of them only rewardedVideo
    // starts out as rewarded.
    for (const char* name : {"video", "rewardedVideo", "myBanner"}) {
        state.placements[name] = Placement{state.defaults, std::string(name) == "rewardedVideo"};
    }
    const auto listed = section.find("placements");
    if (listed == section.end()) return;
    if (!listed->is_object()) {
        engine::Log::Warning("SDK settings: vela.placements " + listed->dump() + " is not an object; keeping the defaults");
        return;
    }
    for (const auto& [name, settings] : listed->items()) {
        // A name not seen before is added here, as not rewarded. The values are read over the
        // section's own defaults, not over the built-in ones.
        Placement& placement = state.placements[name];
        placement.settings = ReadAdUnitSettings(settings, state.defaults, "vela.placements." + name);
        if (!settings.is_object()) continue;
        if (const auto rewarded = settings.find("rewarded"); rewarded != settings.end()) {
            // A value that is not a boolean counts as false, also for rewardedVideo.
            placement.rewarded = rewarded->is_boolean() && rewarded->get<bool>();
        }
    }
}

void VelaAds::Initialize(const std::string& gameId, bool /*testMode*/) {
    VelaState& state = State();
    if (state.initialized || state.initializing) return;
    if (!IsGameId(gameId)) {
        engine::Log::Error(std::string(kNetworkName) + ": initialisation refused: game id '" + gameId +
                           "' is not a string of digits");
        return;
    }
    state.initializing = true;
    state.gameId = gameId;
    Timers().After(state.initLatency, [] {
        VelaState& s = State();
        // Cleared before the network check, so that after a failure offline a later Initialize is
        // let in again.
        s.initializing = false;
        if (!Online()) {
            engine::Log::Warning(std::string(kNetworkName) + ": initialisation failed: no network");
            return;
        }
        s.initialized = true;
        engine::Log::Info(std::string(kNetworkName) + ": initialised");
        for (const auto& entry : s.placements) Load(entry.first);
    });
}

bool VelaAds::IsInitialized() { return State().initialized; }

// Uses find, since indexing the map would add an unknown name as a new placement.
bool VelaAds::IsReady(const std::string& placement) {
    if (!State().initialized) return false;
    const auto found = State().placements.find(placement);
    return found != State().placements.end() && found->second.ready;
}

void VelaAds::Show(const std::string& name, ShowOptions options) {
    if (!IsReady(name) || AdScreen::IsShowing()) {
        Deliver(options, ShowResult::Failed);
        return;
    }
    Placement& placement = State().placements[name];
    // ready must be cleared before Load, which skips a ready placement. The next load then runs
    // while this ad is still on screen.
    placement.ready = false;
    Load(name);
    // A show set to fail still uses up the loaded ad, as the reload has already begun.
    if (placement.settings.failShow) {
        engine::Log::Warning(std::string(kNetworkName) + ": placement '" + name + "' failed to show");
        Deliver(options, ShowResult::Failed);
        return;
    }
    AdScreenShow show;
    show.network = kNetworkName;
    show.format = placement.rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
    show.seconds = placement.settings.seconds;
    show.viewer = placement.settings.viewer;
    show.onEnd = [options](AdScreenEnd end) {
        // Only an ad watched to its end is Finished; every other ending is reported as Skipped.
        Deliver(options, end == AdScreenEnd::Watched ? ShowResult::Finished : ShowResult::Skipped);
    };
    AdScreen::Show(std::move(show));
}

// Takes effect at the next ShowBanner.
void VelaAds::SetBannerPosition(BannerPosition position) { State().bannerPosition = position; }

void VelaAds::ShowBanner(const std::string& placement) {
    if (!IsReady(placement)) return;
    // The cast carries the number over, so BannerPlace has to number its places as BannerPosition
    // does. The placement stays ready, so the banner can be shown again without a new load.
    AdBanner::Show(kNetworkName, static_cast<BannerPlace>(State().bannerPosition));
}

void VelaAds::HideBanner() { AdBanner::Hide(kNetworkName); }

}  // namespace sdk
