/*
 * Makes the ad types known to the engine's registry by name and installs one hook. Enum values,
 * data structs, adapters and demo panels are each described by a chain of names and member
 * pointers. The names are the contract with the data, so they keep the members' odd spellings,
 * such as "enble". A member that is left out of its chain cannot be reached through the
 * registration made here.
 */
#include "services/ads/register_ads_types.h"

#include "engine/serialize/type_builder.h"
#include "engine/ui/text.h"
#include "store/time_play.h"
#include "services/ads/admod_advertisement.h"
#include "services/ads/ads_panel_demo.h"
#include "services/ads/ads_vela_demo.h"
#include "services/ads/advertisment_synthetic.h"
#include "services/ads/type_ads.h"
#include "services/ads/vela_advertisement.h"

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    // The hook is the address of a static function, so no ad object has to exist when it is
    // called.
    TimePlay::appOpenRequest = &AdvertismentSynthetic::ShowAdsOpen;
    registry.Enum<TypeAds>("TypeAds")
        .Value("Null", TypeAds::Null)
        .Value("Admob", TypeAds::Admob)
        .Value("VelaAds", TypeAds::VelaAds);
    // The placement members have defaults in the struct, while the two ids start empty and have to
    // come from the asset.
    registry.Register<VelaAdsData>("VelaAdsData")
        .Field("idAndroid", &VelaAdsData::idAndroid)
        .Field("idIos", &VelaAdsData::idIos)
        .Field("placementBannerAnd", &VelaAdsData::placementBannerAnd)
        .Field("placementVideoAnd", &VelaAdsData::placementVideoAnd)
        .Field("placementVideoRewardAnd", &VelaAdsData::placementVideoRewardAnd)
        .Field("placementBannerIOS", &VelaAdsData::placementBannerIOS)
        .Field("placementVideoIOS", &VelaAdsData::placementVideoIOS)
        .Field("placementVideoRewardIOS", &VelaAdsData::placementVideoRewardIOS);
    registry.Register<AdsInfor>("AdsInfor")
        .Field("enble", &AdsInfor::enble)
        .Field("idAndroid", &AdsInfor::idAndroid)
        .Field("idIos", &AdsInfor::idIos);
    registry.Register<AdsTestIds>("AdsTestIds")
        .Field("app", &AdsTestIds::app)
        .Field("banner", &AdsTestIds::banner)
        .Field("interstitial", &AdsTestIds::interstitial)
        .Field("videoReward", &AdsTestIds::videoReward)
        .Field("openAds", &AdsTestIds::openAds);
    // Four members are of type AdsInfor and one is AdsTestIds, both described just above, before
    // the struct that nests them.
    registry.Register<AdsData>("AdsData")
        .Field("isTest", &AdsData::isTest)
        .Field("idAndroid", &AdsData::idAndroid)
        .Field("idIos", &AdsData::idIos)
        .Field("banner", &AdsData::banner)
        .Field("interstitial", &AdsData::interstitial)
        .Field("limitVideoEnable", &AdsData::limitVideoEnable)
        .Field("limitVideoReward", &AdsData::limitVideoReward)
        .Field("videoReward", &AdsData::videoReward)
        .Field("openAds", &AdsData::openAds)
        .Field("testIds", &AdsData::testIds);
    // ActiveVelaAds overwrites id with the asset's Android value, so a value set through this
    // field lasts only while the asset is missing. The asset pointer is not listed because OnAwake
    // loads it by name.
    registry.Register<VelaAdvertisement>("VelaAdvertisement")
        .Field("id", &VelaAdvertisement::id)
        .Method("ShowBanner", &VelaAdvertisement::ShowBanner);
    registry.Register<AdmodAdvertisement>("AdmodAdvertisement")
        .Method("ShowOpen", &AdmodAdvertisement::ShowOpen)
        .Method("RemoveBanner", &AdmodAdvertisement::RemoveBanner);
    // CheckActive and OnButtonShowBaner have empty bodies but are still listed, so a button bound
    // to either name finds a method.
    registry.Register<AdsPanelDemo>("AdsPanelDemo")
        .Field("option", &AdsPanelDemo::option)
        .Method("OnButtonShowInterstitial", &AdsPanelDemo::OnButtonShowInterstitial)
        .Method("OnButtonShowVideoReward", &AdsPanelDemo::OnButtonShowVideoReward)
        .Method("CheckActive", &AdsPanelDemo::CheckActive)
        .Method("OnButtonShowBaner", &AdsPanelDemo::OnButtonShowBaner);
    // The panel's header only forward-declares engine::Text; the full type behind notice comes
    // from the text header included here.
    registry.Register<AdsVelaDemo>("AdsVelaDemo")
        .Field("notice", &AdsVelaDemo::notice)
        .Method("OnButtonShowInterstitial", &AdsVelaDemo::OnButtonShowInterstitial)
        .Method("OnButtonShowVideoReward", &AdsVelaDemo::OnButtonShowVideoReward);
}
