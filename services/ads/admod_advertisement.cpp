/*
 * Connects the game to the ad kit: it takes the ad unit ids from a data asset, requests ads ahead
 * of time and passes closings and rewards on to the game's callbacks. OnAwake loads the asset,
 * chooses the ids and sends the first requests. An ad serves one show, so the handlers that run
 * when it closes request its successor. Events come back through weak references to this adapter,
 * and rewarded videos are counted in CheckDay, which the daily limit is checked against.
 */
#include "services/ads/admod_advertisement.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/serialize/data_system.h"
#include "store/check_day.h"

namespace {

using namespace sdk::admob;

// Handlers reach the adapter through a weak reference: an ad object's events
// may come after the adapter is gone.
template <class Fn>
auto Weakly(AdmodAdvertisement* adapter, Fn fn) {
    // self is tested at each event, so an event that comes after the adapter is gone does nothing.
    // The argument pack lets one wrapper serve events with no, one or two arguments.
    engine::Ref<AdmodAdvertisement> self(adapter);
    return [self, fn](auto&&... args) {
        if (self) fn(*self, args...);
    };
}

}  // namespace

// The asset comes first, because ActivateAdmob reads the ids and switches from it.
void AdmodAdvertisement::OnAwake() {
    adsData = engine::LoadDataAsset<AdsData>("AdmodData");
    ActivateAdmob();
}

void AdmodAdvertisement::OnApplicationQuit() { CheckDay::SaveData(); }

// The ids are set before the requests, since each ad object is built with its id.
void AdmodAdvertisement::ActivateAdmob() {
    SetupIdAdmob();
    MobileAds::Initialize([] {});
    // Without its asset nothing is requested: every query answers "not loaded".
    if (adsData) {
        if (adsData->interstitial.enble) RequestInterstitial();
        if (adsData->videoReward.enble) RequestVideoReward();
        RequestOpenAds();
    }
    // Runs with or without the asset. It is the counterpart of the SaveData call when the
    // application quits.
    CheckDay::LoadData();
}

// Picks either the full set of test ids or the full set of real ones, never a mix. Without the
// asset the ids stay as they are.
void AdmodAdvertisement::SetupIdAdmob() {
    if (!adsData) return;
    if (adsData->isTest) {
        admob_app_id = adsData->testIds.app;
        admob_Banner_id = adsData->testIds.banner;
        admob_Interstitial_id = adsData->testIds.interstitial;
        admob_Reward_id = adsData->testIds.videoReward;
        admob_Open_id = adsData->testIds.openAds;
        engine::Log::Info("[Game: Ads Adsmob] Key Test");
        // Leaves before the real ids below can overwrite the test ids.
        return;
    }
    admob_app_id = adsData->idAndroid;
    admob_Banner_id = adsData->banner.idAndroid;
    admob_Interstitial_id = adsData->interstitial.idAndroid;
    admob_Reward_id = adsData->videoReward.idAndroid;
    admob_Open_id = adsData->openAds.idAndroid;
    engine::Log::Info("[Game: Ads Adsmob] admob_app_id" + admob_app_id);
    engine::Log::Info("[Game: Ads Adsmob] admob_Banner_id" + admob_Banner_id);
    engine::Log::Info("[Game: Ads Adsmob] admob_Interstitial_id" + admob_Interstitial_id);
    engine::Log::Info("[Game: Ads Adsmob] admob_Reward_id" + admob_Reward_id);
    engine::Log::Info("[Game: Ads Adsmob] admob_Open_id" + admob_Open_id);
}

void AdmodAdvertisement::ShowBanner(AdSize adSize, AdPosition adPosition) { RequestBanner(adSize, adPosition); }

void AdmodAdvertisement::RemoveBanner() {
    if (bannerView) bannerView->Destroy();
}

// Size and position are given to the view when it is built, so each call makes a new view. The old
// one is destroyed first, so that it does not stay beside the new one.
void AdmodAdvertisement::RequestBanner(AdSize adSize, AdPosition adPosition) {
    if (bannerView) bannerView->Destroy();
    bannerView = std::make_shared<BannerView>(admob_Banner_id, adSize, adPosition);
    bannerView->LoadAd(AdRequest{});
}

// Replaces the current interstitial. Handlers belong to one ad object, so the close handler has to
// be attached again for each new one.
void AdmodAdvertisement::RequestInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial = std::make_shared<InterstitialAd>(admob_Interstitial_id);
    interstitial->LoadAd(AdRequest{});
    interstitial->OnAdClosed += Weakly(this, [](AdmodAdvertisement& a) { a.HandleOnAdLoaded(); });
}

// Attached to the close event, so it runs when an interstitial has closed, not when one has
// loaded. The next ad is requested before the game's callback, which therefore finds a request
// already made if it asks for an interstitial. closeInterstial is kept until the next
// ShowInterstitial replaces it.
void AdmodAdvertisement::HandleOnAdLoaded() {
    engine::Log::Info("HandleAdLoaded event received");
    RequestInterstitial();
    if (closeInterstial) closeInterstial();
}

// Replaces the current rewarded ad and attaches the full set of handlers to the new object, as
// those on the old one do not carry over.
void AdmodAdvertisement::RequestVideoReward() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = std::make_shared<RewardedAd>(admob_Reward_id);
    rewardedAd->LoadAd(AdRequest{});
    rewardedAd->OnAdLoaded += Weakly(this, [](AdmodAdvertisement& a) { a.HandleRewardedAdLoaded(); });
    rewardedAd->OnAdFailedToLoad +=
        Weakly(this, [](AdmodAdvertisement& a, const AdError& e) { a.HandleRewardedAdFailedToLoad(e); });
    rewardedAd->OnAdOpening += Weakly(this, [](AdmodAdvertisement& a) { a.HandleRewardedAdOpening(); });
    rewardedAd->OnAdFailedToShow +=
        Weakly(this, [](AdmodAdvertisement& a, const AdError& e) { a.HandleRewardedAdFailedToShow(e); });
    rewardedAd->OnUserEarnedReward +=
        Weakly(this, [](AdmodAdvertisement& a, const Reward& r) { a.HandleUserEarnedReward(r); });
    rewardedAd->OnAdClosed += Weakly(this, [](AdmodAdvertisement& a) { a.HandleRewardedAdClosed(); });
}

void AdmodAdvertisement::HandleRewardedAdLoaded() { engine::Log::Info("HandleRewardedAdLoaded event received"); }

// Only logs. The next request is made when checkHasVideo finds the ad neither loaded nor loading.
void AdmodAdvertisement::HandleRewardedAdFailedToLoad(const AdError& error) {
    engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + error.message);
}

void AdmodAdvertisement::HandleRewardedAdOpening() { engine::Log::Info("HandleRewardedAdOpening event received"); }

void AdmodAdvertisement::HandleRewardedAdFailedToShow(const AdError& error) {
    engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + error.message);
}

// The reward's own content is not used: earning it is what counts. The video is counted before the
// callback, so a limit check made inside the callback comes after the count.
void AdmodAdvertisement::HandleUserEarnedReward(const Reward&) {
    CheckDay::CountVideo();
    if (completeVideoReward) completeVideoReward();
}

// Gives no reward; that happens in HandleUserEarnedReward alone, so a video closed without earning
// leads only to the next request.
void AdmodAdvertisement::HandleRewardedAdClosed() {
    engine::Log::Info("HandleRewardedAdClosed event received");
    RequestVideoReward();
}

// The answer comes through a callback, and ad is set only when the load succeeds. A failed load is
// logged and not repeated from here.
void AdmodAdvertisement::RequestOpenAds() {
    engine::Ref<AdmodAdvertisement> self(this);
    AppOpenAd::LoadAd(admob_Open_id, ScreenOrientation::Portrait, AdRequest{},
                      [self](std::shared_ptr<AppOpenAd> loaded, std::optional<AdError> error) {
                          // The adapter may have been destroyed while the request was under way.
                          if (!self) return;
                          if (error) {
                              engine::Log::Info(
                                  engine::FormatLine("Failed to load the ad. (reason: {0})", {error->message}));
                              return;
                          }
                          self->ad = std::move(loaded);
                      });
}

// Does nothing without an available ad or while one is on screen. The handlers are attached here
// and not at load time, just before the ad is shown.
void AdmodAdvertisement::ShowOpen() {
    if (!IsAdOpenAvailable() || isShowingAdOpen) return;
    engine::Log::Info("show ads open");
    ad->OnAdDidDismissFullScreenContent +=
        Weakly(this, [](AdmodAdvertisement& a) { a.HandleAdDidDismissFullScreenContent(); });
    ad->OnAdFailedToPresentFullScreenContent += Weakly(
        this, [](AdmodAdvertisement& a, const AdError& e) { a.HandleAdFailedToPresentFullScreenContent(e); });
    ad->OnAdDidPresentFullScreenContent +=
        Weakly(this, [](AdmodAdvertisement& a) { a.HandleAdDidPresentFullScreenContent(); });
    ad->OnAdDidRecordImpression += Weakly(this, [](AdmodAdvertisement& a) { a.HandleAdDidRecordImpression(); });
    ad->OnPaidEvent += Weakly(this, [](AdmodAdvertisement& a, const std::string& currency, std::int64_t value) {
        a.HandlePaidEvent(currency, value);
    });
    ad->Show();
}

void AdmodAdvertisement::HandleAdDidPresentFullScreenContent() {
    engine::Log::Info("Displayed app open ad");
    // Set when the ad reports that it is on screen, not when ShowOpen asks for it.
    isShowingAdOpen = true;
}

void AdmodAdvertisement::HandleAdDidDismissFullScreenContent() {
    engine::Log::Info("Closed app open ad");
    // A shown ad cannot be used again, so it is dropped, and the request below fetches another.
    ad = nullptr;
    isShowingAdOpen = false;
    RequestOpenAds();
}

// Drops the ad that would not show and asks for a new one. isShowingAdOpen is left alone, since it
// is set only once an ad has been displayed.
void AdmodAdvertisement::HandleAdFailedToPresentFullScreenContent(const AdError& error) {
    engine::Log::Info(engine::FormatLine("Failed to present the ad (reason: {0})", {error.message}));
    ad = nullptr;
    RequestOpenAds();
}

void AdmodAdvertisement::HandleAdDidRecordImpression() { engine::Log::Info("Recorded ad impression"); }

void AdmodAdvertisement::HandlePaidEvent(const std::string& currencyCode, std::int64_t value) {
    engine::Log::Info(engine::FormatLine("Received paid event. (currency: {0}, value: {1}",
                                         {currencyCode, std::to_string(value)}));
}

// When no interstitial is loaded, nothing is shown and closeAction is not called, so a caller that
// waits for it has to ask checkHasInterstitial first.
void AdmodAdvertisement::ShowInterstitial(std::function<void()> closeAction) {
    if (!interstitial || !interstitial->IsLoaded()) return;
    // Stored before Show, so the callback is in place whenever the close event arrives.
    closeInterstial = std::move(closeAction);
    interstitial->Show();
}

// complete runs when the reward is earned, not when the video closes. With no loaded video it is
// not called at all.
void AdmodAdvertisement::ShowVideoReward(std::function<void()> complete) {
    if (!rewardedAd || !rewardedAd->IsLoaded()) return;
    completeVideoReward = std::move(complete);
    rewardedAd->Show();
}

// A request still loading is left to finish: a new one would only start the wait again.
bool AdmodAdvertisement::checkHasInterstitial() {
    // RequestInterstitial sets the pointer, so it is not null in the line below. The answer tells
    // whether an ad can be shown now; a call that had to start a request may well get false, and a
    // later one true.
    if (!interstitial || (!interstitial->IsLoaded() && !interstitial->IsLoading())) RequestInterstitial();
    return interstitial->IsLoaded();
}

// The same check and request for the rewarded video.
bool AdmodAdvertisement::checkHasVideo() {
    if (!rewardedAd || (!rewardedAd->IsLoaded() && !rewardedAd->IsLoading())) RequestVideoReward();
    return rewardedAd->IsLoaded();
}

// True while another rewarded video is allowed today. With a limit of 5, a count of 4 gives true
// and a count of 5 gives false. Without the asset the limit is 0, so a count of 0 already gives
// false.
bool AdmodAdvertisement::CheckLimitVideo() {
    const int limit = adsData ? adsData->limitVideoReward : 0;
    engine::Log::Info("video in day = " + std::to_string(CheckDay::NumInDay) + "    limitvideo = " +
                      std::to_string(limit));
    return CheckDay::NumInDay < limit;
}
