/*
 * Connects the level controller to the daily-reward calendar. Open registers a claim listener and
 * shows the panel if a prize is ready; a claim then comes back through the controller, which pays
 * the coins and records the time. StopListening ends that link.
 */
#include "game/level/daily_reward_panel.h"

#include <string>

#include "common/saturating.h"
#include "engine/core/log.h"
#include "engine/device/wall_clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/level/level_detail.h"
#include "sdk/daily_rewards/daily_rewards.h"
#include "sdk/daily_rewards/daily_rewards_interface.h"
#include "store/game_data.h"
#include "ui/scene_ui.h"

namespace {

using GameCommon::SaturatingAdd;

// The running total of every daily reward claimed.
constexpr const char* kRewardTotalKey = "MY_REWARD_KEY";

}  // namespace

sdk::DailyRewardsInterface* DailyRewardPanel::Calendar(const LevelDetail& level) {
    return level.panelDaily ? level.panelDaily->GetComponent<sdk::DailyRewardsInterface>() : nullptr;
}

void DailyRewardPanel::Hide(LevelDetail& level) { SceneUi::SetCanvasShown(level.panelDaily, false); }

void DailyRewardPanel::Open(LevelDetail& level) {
    // The listener tests this reference, so a claim that arrives after the controller is gone does
    // nothing.
    engine::Ref<LevelDetail> self(&level);
    claimListener_ = sdk::DailyRewards::Instance().AddClaimListener([self](int day) {
        if (self) self->OnClaimPrizeDailyRewards(day);
    });
    // A prize that is ready is offered as soon as the level opens.
    Hide(level);
    sdk::DailyRewardsInterface* calendar = Calendar(level);
    if (calendar && calendar->readyToClaim) SceneUi::SetCanvasShown(level.panelDaily, true);
}

void DailyRewardPanel::StopListening() {
    // Zero means no listener is held, so the call from OnDestroy after OnDisable has no effect.
    if (claimListener_ == 0) return;
    sdk::DailyRewards::Instance().RemoveClaimListener(claimListener_);
    claimListener_ = 0;
}

bool DailyRewardPanel::Shown(const LevelDetail& level) const {
    // The panel is shown and hidden through its canvas, so the canvas is asked rather than the
    // object's active state.
    auto* canvas = level.panelDaily ? level.panelDaily->GetComponent<engine::Canvas>() : nullptr;
    return canvas && canvas->isActiveAndEnabled();
}

void DailyRewardPanel::OnClaimPrizeDailyRewards(LevelDetail& level, int day) {
    const sdk::DailyReward reward = sdk::DailyRewards::Instance().GetReward(day);
    engine::Log::Info(reward.unit);
    engine::Log::Info(std::to_string(reward.reward));
    const int claimed = engine::PlayerPrefs::GetInt(kRewardTotalKey, 0);
    level.AddCoins(reward.reward);
    // This total is kept apart from the coin balance: with 500 claimed so far, a reward of 100
    // stores 600, whatever has been spent.
    engine::PlayerPrefs::SetInt(kRewardTotalKey, SaturatingAdd(claimed, reward.reward));
    engine::PlayerPrefs::Save();
    GameData* data = GameData::instance.get();
    if (!data) return;
    data->SetTimeReward(engine::WallClock::Format(engine::WallClock::Now()));
    data->SetTimePlay(SaturatingAdd(data->GetTimePlay(), 1));
}

void DailyRewardPanel::OnClickDailyReward(LevelDetail& level) {
    sdk::DailyRewardsInterface* calendar = Calendar(level);
    if (calendar && calendar->readyToClaim) {
        SceneUi::SetCanvasShown(level.panelDaily, true);
        return;
    }
    // Until a prize is ready, the tap shows the calendar's remaining-time text in the notice popup
    // instead.
    level.ShowNoti((calendar && calendar->txtTimeDue ? calendar->txtTimeDue->text : std::string()) + ".");
}
