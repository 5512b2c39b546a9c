#pragma once

#include <functional>
#include <string>

#include "common/singleton_bind.h"
#include "engine/core/routine.h"
#include "engine/serialize/codec.h"
#include "sdk/vela_ads/vela_ads.h"
#include "services/ads/vela_ads_data.h"

// The second ad network's adapter, placed once in the boot scene and kept
// for the whole run. It serves every interstitial and rewarded video of the
// game and the bottom banner. One callback of each kind is held: a new
// request replaces the previous one; each runs at most once per show.
class VelaAdvertisement : public GameCommon::SingletonBindAlive<VelaAdvertisement> {
public:
    std::string id;
    std::function<void()> rewardCompleteAction;
    std::function<void()> callBackInterstitial;
    engine::AssetPtr<VelaAdsData> adsData;

    void OnAwake() override;

    void ShowInterstitial(std::function<void()> completeAction);
    void ShowVideoReward(std::function<void()> completeAction);
    // Shows the banner at the network's position `pos` (bottom-centre is 4)
    // as soon as the banner placement is ready, checking every 0.5 s.
    void ShowBanner(int pos);
    bool CheckHasInterstitial();
    bool CheckHasVideoReward();

private:
    void ActiveVelaAds();
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void HandleVideoShowResult(sdk::VelaAds::ShowResult result);
    void HandleRewardShowResult(sdk::VelaAds::ShowResult result);
    bool CheckReady(const std::string& placement);
    engine::Routine ShowBannerWhenReady(int pos);
};
