#include "game/progress/reward_video.h"

#include <utility>

#include "store/time_play.h"
#include "services/ads/advertisment_synthetic.h"

namespace RewardVideo {

void Show(TypeAds preference, std::function<void()> onComplete, std::function<void()> onNotAvailable) {
    if (TimePlay::instance) TimePlay::instance->showAds = true;
    AdvertismentSynthetic::ShowVideoReward(
        preference,
        [onComplete = std::move(onComplete)] {
            if (TimePlay::instance) TimePlay::instance->LowerShowAdsLater();
            if (onComplete) onComplete();
        },
        std::move(onNotAvailable));
}

}  // namespace RewardVideo
