#pragma once

#include <string>

// The second ad network's identifiers, a data asset ("VelaAdsData"). The
// adapter reads the Android values; the iOS ones travel with the asset.
struct VelaAdsData {
    std::string idAndroid;
    std::string idIos;
    std::string placementBannerAnd = "myBanner";
    std::string placementVideoAnd = "video";
    std::string placementVideoRewardAnd = "rewardedVideo";
    std::string placementBannerIOS = "myBanner";
    std::string placementVideoIOS = "video";
    std::string placementVideoRewardIOS = "rewardedVideo";
};
