/*
 * Turns an ad request into a call on an adapter. Both show paths take the same steps: accept a
 * real network as the preference, ask the second network's adapter whether its ad is ready, then
 * hand the callback over, or else run the fallback at once and answer Null. The adapters are
 * looked up on each call, and a missing one counts as having no ad.
 */
#include "services/ads/advertisment_synthetic.h"

#include <utility>

#include "engine/core/random.h"
#include "services/ads/admod_advertisement.h"
#include "services/ads/vela_advertisement.h"

namespace {

bool IsNetwork(TypeAds typeAds) { return typeAds == TypeAds::Admob || typeAds == TypeAds::VelaAds; }

const char* NetworkName(TypeAds preference) { return preference == TypeAds::VelaAds ? "VelaAds" : "Admob"; }

}  // namespace

TypeAds AdvertismentSynthetic::ShowVideoReward(TypeAds typeAds, std::function<void()> actionComplete,
                                               std::function<void()> adsNotAvailable) {
    if (IsNetwork(typeAds)) {
        VelaAdvertisement* vela = VelaAdvertisement::Instance();
        if (vela && vela->CheckHasVideoReward()) {
            vela->ShowVideoReward(std::move(actionComplete));
            return TypeAds::VelaAds;
        }
    }
    if (adsNotAvailable) adsNotAvailable();
    return TypeAds::Null;
}

TypeAds AdvertismentSynthetic::ShowInterstitial(TypeAds typeAds, std::function<void()> actionComplete) {
    if (IsNetwork(typeAds)) {
        VelaAdvertisement* vela = VelaAdvertisement::Instance();
        if (vela && vela->CheckHasInterstitial()) {
            // The callback is moved on the branch that returns, so the fallback below still holds
            // it intact and it cannot run from both places.
            vela->ShowInterstitial(std::move(actionComplete));
            return TypeAds::VelaAds;
        }
    }
    if (actionComplete) actionComplete();
    return TypeAds::Null;
}

void AdvertismentSynthetic::ShowAdsOpen() {}

void AdvertismentSynthetic::ShowBanner(int position) {
    if (VelaAdvertisement* vela = VelaAdvertisement::Instance()) vela->ShowBanner(position);
}

bool AdvertismentSynthetic::CheckHasVideoOnDay() {
    AdmodAdvertisement* admob = AdmodAdvertisement::Instance();
    // Without the adapter the answer is no, the same as when the day's limit is spent.
    return admob && admob->CheckLimitVideo();
}

bool AdvertismentSynthetic::CheckHasVideo() {
    AdmodAdvertisement* admob = AdmodAdvertisement::Instance();
    if (admob && admob->checkHasVideo()) return true;
    VelaAdvertisement* vela = VelaAdvertisement::Instance();
    return vela && vela->CheckHasVideoReward();
}

TypeAds AdvertismentSynthetic::DrawPreference() {
    // The upper bound is exclusive, so 50 of the 99 values are odd and 49 are even: 37 gives
    // VelaAds, 38 gives Admob.
    return engine::Random::Range(1, 100) % 2 == 1 ? TypeAds::VelaAds : TypeAds::Admob;
}

std::string AdvertismentSynthetic::RewardText(TypeAds preference) {
    return std::string(NetworkName(preference)) + "_Reward";
}

std::string AdvertismentSynthetic::FullText(TypeAds preference) {
    return std::string(NetworkName(preference)) + "_Full";
}
