#pragma once

#include <functional>

#include "services/ads/type_ads.h"

// The rewarded videos of the upgrade panel and the chest room, through the
// ad facade: TimePlay.showAds is raised for the video (so coming back from it
// shows no app-open ad) and lowered a second after it was watched; with no
// video to show it stays raised, as the facade's callers expect.
namespace RewardVideo {

void Show(TypeAds preference, std::function<void()> onComplete, std::function<void()> onNotAvailable);

}  // namespace RewardVideo
