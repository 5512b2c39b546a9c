#pragma once

#include <functional>
#include <string>

// The rewarded videos of the upgrade panel and the chest room. Every
// placement first draws which network it prefers: a random integer from 1 to
// 99, odd for the second network, even for the first.
namespace RewardVideo {

struct Preference {
    bool preferSecond = false;
    // What the upgrade placement reports when the video was watched.
    std::string analytics;
};

Preference Draw();

// Raises TimePlay.showAds and asks the ad facade for a video. onComplete runs
// when one was watched (showAds is lowered a second later); onNotAvailable
// when none could be shown, with showAds left raised.
void Show(const Preference& preference, std::function<void()> onComplete, std::function<void()> onNotAvailable);

}  // namespace RewardVideo
