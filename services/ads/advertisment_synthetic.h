#pragma once

#include <functional>
#include <string>

#include "services/ads/type_ads.h"

// The one door through which game code asks for ads. A caller names the
// network it prefers and what to run when the ad has done its job (and, for
// rewarded videos, what to run when none can be shown); the answer says
// which network served it. Both preferences and the banner are served by the
// second network; the first answers the daily-limit and loaded-video queries.
// Holds no state.
class AdvertismentSynthetic {
public:
    // Runs `actionComplete` once the video was watched to the end, or
    // `adsNotAvailable` at once when no video can be shown (either may be empty).
    static TypeAds ShowVideoReward(TypeAds typeAds, std::function<void()> actionComplete,
                                   std::function<void()> adsNotAvailable);
    // Runs `actionComplete` when the interstitial has ended, or at once when none can be shown.
    static TypeAds ShowInterstitial(TypeAds typeAds, std::function<void()> actionComplete);
    // The app-open request made on resume: no network is asked for one.
    static void ShowAdsOpen();
    // The banner at `position`, numbered as the networks number their banner
    // places (bottom centre is 4); the second network shows it once its
    // banner placement is ready.
    static void ShowBanner(int position);
    static bool CheckHasVideoOnDay();
    static bool CheckHasVideo();

    // The network a placement prefers: a draw of 1..99, odd for VelaAds, even for Admob.
    static TypeAds DrawPreference();
    // What analytics is told for a rewarded video or an interstitial of that
    // preference: "VelaAds_Reward", "Admob_Full", ...
    static std::string RewardText(TypeAds preference);
    static std::string FullText(TypeAds preference);
};
