#include "game/progress/reward_video.h"

#include <utility>

#include "engine/core/random.h"
#include "game/store/time_play.h"

namespace RewardVideo {

Preference Draw() {
    const int r = engine::Random::Range(1, 100);
    if (r % 2 == 1) return {true, "VelaAds_Reward"};
    return {false, "Admob_Reward"};
}

void Show(const Preference& /*preference*/, std::function<void()> onComplete, std::function<void()> onNotAvailable) {
    if (TimePlay::instance) TimePlay::instance->showAds = true;
    // No ad network is wired into the game, so no video is ever ready.
    (void)onComplete;
    if (onNotAvailable) onNotAvailable();
}

}  // namespace RewardVideo
