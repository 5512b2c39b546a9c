#pragma once

#include <string>

// One ad unit of the first network: whether to request it at set-up, and its identifiers.
struct AdsInfor {
    bool enble = false;
    std::string idAndroid;
    std::string idIos;
};

// The identifiers the network publishes for testing: any app may use them,
// and they only ever serve test ads.
struct AdsTestIds {
    std::string app;
    std::string banner;
    std::string interstitial;
    std::string videoReward;
    std::string openAds;
};

// The first ad network's identifiers and switches, a data asset ("AdmodData").
struct AdsData {
    bool isTest = false;
    std::string idAndroid;
    std::string idIos;
    AdsInfor banner;
    AdsInfor interstitial;
    // Carried in the asset; the daily limit does not consult it.
    bool limitVideoEnable = false;
    int limitVideoReward = 0;
    AdsInfor videoReward;
    AdsInfor openAds;
    AdsTestIds testIds;
};
