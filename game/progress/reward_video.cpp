/*
 * Plays a rewarded video for a placement and passes the outcome on to the caller. Watch draws a
 * preferred network, raises the showAds flag and hands two callbacks to the ad facade: one reports
 * the network and grants the reward, the other tells the caller and then shows the notice.
 * ReportsOf is the table both Watch and ReportWatch read, so a placement's analytics are set in
 * one place.
 */
#include "game/progress/reward_video.h"

#include <string>
#include <utility>

#include "game/progress/progress_screen.h"
#include "services/ads/advertisment_synthetic.h"
#include "services/tracking/game_tracking.h"
#include "store/time_play.h"

namespace {

struct PlacementReports {
    // The panel named in the watch report, or null for none.
    const char* watchPanel;
    // Whether a watched video reports the network the draw preferred ("VelaAds_Reward", ...).
    bool reportsNetwork;
};

PlacementReports ReportsOf(RewardedPlacement placement) {
    switch (placement) {
        case RewardedPlacement::WinPanel: return {"panel_WIN", true};
        case RewardedPlacement::LosePanel: return {"panel_LOSE", true};
        case RewardedPlacement::ShopPanel: return {"panel_SHOP", true};
        case RewardedPlacement::Upgrade: return {"panel_UPGRADE", true};
        case RewardedPlacement::ChestKeys: return {nullptr, false};
    }
    // Reached just by a value outside the enum, which then reports nothing.
    return {nullptr, false};
}

constexpr const char* kNoVideo = "There is no more ads. Comeback later!";

}  // namespace

namespace RewardVideo {

void ReportWatch(RewardedPlacement placement) {
    if (const char* panel = ReportsOf(placement).watchPanel) GameTracking::LogWatchVideoReward(panel);
}

void Watch(RewardedPlacement placement, std::function<void()> onRewarded, std::function<void()> onUnavailable) {
    const TypeAds preference = AdvertismentSynthetic::DrawPreference();
    const bool reportsNetwork = ReportsOf(placement).reportsNetwork;
    // The text comes from the same draw that is passed to ShowVideoReward, so the report names the
    // preferred network. ChestKeys leaves it empty and the callback skips it.
    std::string network = reportsNetwork ? AdvertismentSynthetic::RewardText(preference) : std::string();
    if (TimePlay::instance) TimePlay::instance->showAds = true;
    AdvertismentSynthetic::ShowVideoReward(
        preference,
        [onRewarded = std::move(onRewarded), reportsNetwork, network = std::move(network)] {
            if (TimePlay::instance) TimePlay::instance->LowerShowAdsLater();
            if (reportsNetwork) GameTracking::LogTypeAds(network);
            if (onRewarded) onRewarded();
        },
        [onUnavailable = std::move(onUnavailable)] {
            // The caller's handler runs first, so the notice comes after whatever it changes on
            // screen.
            if (onUnavailable) onUnavailable();
            if (ProgressScreen::current) ProgressScreen::current->ShowNoti(kNoVideo);
        });
}

}  // namespace RewardVideo
