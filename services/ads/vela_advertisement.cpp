/*
 * Drives the second network's SDK: loads the identifiers, initialises the SDK, shows ads and turns
 * their results into callbacks. A show request first stores its callback in a member, then starts
 * the ad, and the result handler later reads that member. Interstitials and rewarded videos differ
 * in which results run the callback. The banner has no callback and is polled for by a routine.
 */
#include "services/ads/vela_advertisement.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/serialize/data_system.h"
#include "store/check_day.h"

namespace {

using ShowResult = sdk::VelaAds::ShowResult;

}  // namespace

void VelaAdvertisement::OnAwake() {
    // The asset has to be loaded before activation, which reads the application id from it.
    adsData = engine::LoadDataAsset<VelaAdsData>("VelaAdsData");
    ActiveVelaAds();
}

void VelaAdvertisement::ActiveVelaAds() {
    // Without its asset the adapter stays unavailable: every placement takes its fallback.
    if (!adsData) return;
    // The id is kept as a member because CheckReady passes it again if the SDK is not initialised
    // yet.
    id = adsData->idAndroid;
    sdk::VelaAds::Initialize(id, false);
    engine::Log::Info("[Game: Ads Vela] id " + id);
}

void VelaAdvertisement::ShowInterstitial(std::function<void()> completeAction) {
    // If the ad turns out not to be ready, the callback stays stored and does not run. Callers
    // that need an answer ask CheckHasInterstitial first, as the facade does.
    callBackInterstitial = std::move(completeAction);
    ShowInterstitialAd();
}

void VelaAdvertisement::ShowVideoReward(std::function<void()> completeAction) {
    rewardCompleteAction = std::move(completeAction);
    ShowRewardedAd();
}

void VelaAdvertisement::ShowInterstitialAd() {
    if (!adsData) return;
    const std::string& placement = adsData->placementVideoAnd;
    if (!sdk::VelaAds::IsReady(placement)) {
        engine::Log::Info(engine::FormatLine("Ads not ready for placement '{0}'", {placement}));
        return;
    }
    // The result arrives after this method has returned, so the lambda holds a Ref and tests it in
    // case the adapter is gone by then.
    engine::Ref<VelaAdvertisement> self(this);
    sdk::VelaAds::Show(placement, {[self](ShowResult result) {
                           if (self) self->HandleVideoShowResult(result);
                       }});
}

void VelaAdvertisement::ShowRewardedAd() {
    if (!adsData) return;
    const std::string& placement = adsData->placementVideoRewardAnd;
    if (!sdk::VelaAds::IsReady(placement)) {
        engine::Log::Info(engine::FormatLine("Ads not ready for placement '{0}'", {placement}));
        return;
    }
    engine::Ref<VelaAdvertisement> self(this);
    sdk::VelaAds::Show(placement, {[self](ShowResult result) {
                           if (self) self->HandleRewardShowResult(result);
                       }});
}

// Failed and Skipped end here without running anything, so a caller that was told VelaAds served
// the request hears no more unless the video finishes.
void VelaAdvertisement::HandleRewardShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: engine::Log::Error("The ad failed to be shown."); return;
        case ShowResult::Skipped: engine::Log::Info("The ad was skipped before reaching the end."); return;
        case ShowResult::Finished:
            engine::Log::Info("The ad was successfully shown.");
            // The video is counted before the callback runs, so whatever the callback starts comes
            // after the count.
            CheckDay::CountVideo();
            if (rewardCompleteAction) rewardCompleteAction();
            return;
    }
}

// A failed show goes on as a finished one: the player's way on (the next
// level, the retry, the panel asked for) must never wait on an ad.
void VelaAdvertisement::HandleVideoShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: engine::Log::Error("The ad failed to be shown."); break;
        case ShowResult::Skipped: engine::Log::Info("The ad was skipped before reaching the end."); break;
        case ShowResult::Finished: engine::Log::Info("The ad was successfully shown."); break;
    }
    // All three results reach this call and differ only in their log line. The callback stays
    // stored until the next request replaces it.
    if (callBackInterstitial) callBackInterstitial();
}

bool VelaAdvertisement::CheckReady(const std::string& placement) {
    // Initialisation is tried again on demand, and readiness is asked straight after, so this call
    // may still answer no and a later one yes.
    if (!sdk::VelaAds::IsInitialized() && adsData) sdk::VelaAds::Initialize(id, false);
    return sdk::VelaAds::IsReady(placement);
}

// The null test has to come first, because the placement name is read through the asset pointer.
bool VelaAdvertisement::CheckHasInterstitial() { return adsData && CheckReady(adsData->placementVideoAnd); }

bool VelaAdvertisement::CheckHasVideoReward() { return adsData && CheckReady(adsData->placementVideoRewardAnd); }

void VelaAdvertisement::ShowBanner(int pos) {
    engine::Log::Info("show banner");
    engine::StartRoutine(*this, ShowBannerWhenReady(pos));
}

engine::Routine VelaAdvertisement::ShowBannerWhenReady(int pos) {
    for (;;) {
        if (adsData && sdk::VelaAds::IsReady(adsData->placementBannerAnd)) {
            // The position is set before the banner is shown so that it appears in the right
            // place. With checks at about 0, 0.5, 1.0 and 1.5 s, a placement ready at 1.2 s is
            // shown at 1.5 s. The wait has no time limit.
            sdk::VelaAds::SetBannerPosition(static_cast<sdk::VelaAds::BannerPosition>(pos));
            sdk::VelaAds::ShowBanner(adsData->placementBannerAnd);
            co_return;
        }
        co_await engine::WaitForSeconds(0.5f);
    }
}
