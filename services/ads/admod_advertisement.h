#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/singleton_bind.h"
#include "engine/serialize/codec.h"
#include "sdk/admob_ads/admob_ads.h"
#include "services/ads/ads_data.h"

// The first ad network's adapter, placed once in the boot scene and kept for
// the whole run. The game asks it two things: whether today's limit of
// rewarded videos is still open and whether a rewarded video is loaded. Its
// show operations serve its demo panel. It restores the day's video count
// when it is set up and stores it when the app quits.
class AdmodAdvertisement : public GameCommon::SingletonBindAlive<AdmodAdvertisement> {
public:
    static inline std::string admob_app_id;
    static inline std::string admob_Banner_id;
    static inline std::string admob_Interstitial_id;
    static inline std::string admob_Reward_id;
    static inline std::string admob_Open_id;
    static inline bool isShowingAdOpen = false;

    std::shared_ptr<sdk::admob::InterstitialAd> interstitial;
    std::shared_ptr<sdk::admob::RewardedAd> rewardedAd;
    std::shared_ptr<sdk::admob::BannerView> bannerView;
    std::shared_ptr<sdk::admob::AppOpenAd> ad;
    std::function<void()> completeVideoReward;
    std::function<void()> closeInterstial;
    engine::AssetPtr<AdsData> adsData;

    void OnAwake() override;
    void OnApplicationQuit() override;

    void ActivateAdmob();
    void ShowOpen();
    void ShowBanner(sdk::admob::AdSize adSize = sdk::admob::AdSize::SmartBanner,
                    sdk::admob::AdPosition adPosition = sdk::admob::AdPosition::Bottom);
    void RemoveBanner();
    void ShowInterstitial(std::function<void()> closeAction);
    void ShowVideoReward(std::function<void()> complete);
    bool checkHasInterstitial();
    bool checkHasVideo();
    bool CheckLimitVideo();

    void HandleOnAdLoaded();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const sdk::admob::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const sdk::admob::AdError& error);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const sdk::admob::Reward& reward);
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const sdk::admob::AdError& error);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const std::string& currencyCode, std::int64_t value);

private:
    void SetupIdAdmob();
    void RequestBanner(sdk::admob::AdSize adSize, sdk::admob::AdPosition adPosition);
    void RequestInterstitial();
    void RequestVideoReward();
    void RequestOpenAds();
    bool IsAdOpenAvailable() const { return ad != nullptr; }
};
