#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

// Counters that outlive every load of the level scene for the rest of the
// app run. Nothing here is stored: a new app run starts from zero.
class TimePlay : public engine::Component {
public:
    static inline engine::Ref<TimePlay> instance;
    // How the app-open ad is asked for; the ad layer points it at its facade.
    static inline std::function<void()> appOpenRequest;
    // Whether a panel that pauses the game is open (the level controller
    // answers): coming back from the background then leaves it paused.
    static inline std::function<bool()> pausedByPanel;

    // Levels ended in this run; non-zero swaps the start screen's title for the level label.
    int time = 0;
    // A level was picked from the level list: "levelChoose" is played from then on.
    bool isClickLevel = false;
    // Openings of each panel, for the every-second-opening interstitial.
    int timeClickSetting = 0;
    int timeClickShop = 0;
    int timeClickLevel = 0;
    int timeClickMoreApp = 0;
    // A full-screen ad is up (or closed less than a second ago): no app-open ad then.
    bool showAds = false;

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // The app came back from the background.
    void ShowAdsOpen();
    // Lowers showAds one second from now in unscaled time, so it fires while the game is frozen.
    void LowerShowAdsLater();
};
