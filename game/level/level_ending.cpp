/*
 * Carries a level from its result to its end panel: a victory stores coins and the next level
 * together, then the in-game interface gives way to the victory or defeat panel. LevelDetail
 * passes itself in, and some steps go back through it, such as the delayed Win. ReadPlayedLevel
 * must run before ShowWin, since the level it remembers decides what is stored as next.
 */
#include "game/level/level_ending.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/saturating.h"
#include "engine/prefs/prefs_transaction.h"
#include "engine/tween/tween.h"
#include "game/level/level_detail.h"
#include "store/game_data.h"
#include "store/time_play.h"
#include "ui/scene_ui.h"

namespace {

using SceneUi::SetShown;

constexpr float kWinDelay = 0.5f;
constexpr int kChestRoomKeys = 3;
constexpr int kRatePromptPlay = 2;
constexpr float kMostCoinsPaid = 2.0e9f;
// The victory panel's next button and the defeat panel's retry button come a second after their panel.
constexpr float kButtonDelay = 1.0f;

}  // namespace

int LevelEnding::Payout(int bonusCoin, int levelCoin) {
    // With bonusCoin 300 and levelCoin 5 the bonus is 150, so the payout is 450.
    const float bonus = static_cast<float>(bonusCoin) * 0.1f * static_cast<float>(levelCoin);
    const float total = static_cast<float>(bonusCoin) + std::trunc(bonus);
    // The clamp comes before the cast because converting a float outside int's range is undefined;
    // a negative total pays 0.
    return static_cast<int>(std::clamp(total, 0.0f, kMostCoinsPaid));
}

void LevelEnding::ReadPlayedLevel(bool picked) {
    picked_ = picked;
    GameData* data = GameData::instance.get();
    playedLevel_ = !data ? 0 : picked ? data->GetLevelChoose() : data->GetLevel();
}

void LevelEnding::DelayWin(LevelDetail& level) {
    engine::Ref<LevelDetail> self(&level);
    level.Invoke("Win", kWinDelay, [self] {
        if (self) self->Win();
    });
}

void LevelEnding::ShowWinUI(LevelDetail& level) {
    // With exactly three keys this returns before ShowWin, so nothing is paid on this path.
    if (GameData::instance && GameData::instance->GetKey() == kChestRoomKeys) {
        SetShown(level.chestUI, true);
        return;
    }
    level.ShowWin();
}

void LevelEnding::ShowWin(LevelDetail& level) {
    SetShown(level.btnNext, false);
    engine::Ref<engine::GameObject> next = level.btnNext;
    engine::Tween::DelayedCall(level, kButtonDelay, [next] { SetShown(next, true); });
    GameData* data = GameData::instance.get();
    const int payout = Payout(level.bonusCoin, data ? data->GetLevelCoin() : 0);
    // Set ahead of the transaction, so it holds even when storing fails; RetryButton then skips
    // its own level write.
    paidOut_ = true;
    {
        // When this cannot be stored the panel still shows: the player goes
        // on, told that the game could not save, and plays the level again.
        engine::PrefsTransaction win;
        level.AddCoins(payout);
        const int nextLevel = GameCommon::SaturatingAdd(playedLevel_, 1);
        // Advances the same stored level that ReadPlayedLevel read, picked or regular.
        if (data) (data->*(picked_ ? &GameData::SetLevelChoose : &GameData::SetLevel))(nextLevel);
    }
    SceneUi::SetText(level.txtBonusCoin, "+" + std::to_string(payout));
    SetShown(level.nextUI, true);
    SetShown(level.inGameUI, false);
    if (TimePlay* run = TimePlay::instance.get()) {
        ++run->time;
        // Equality shows the prompt as the count reaches 2, not on later wins.
        if (run->time == kRatePromptPlay) SetShown(level.rateUI, true);
    }
}

void LevelEnding::ShowDefeat(LevelDetail& level) {
    SetShown(level.retryUI, true);
    SetShown(level.inGameUI, false);
    level.DelayShowRetry();
}

void LevelEnding::DelayShowRetry(LevelDetail& level) {
    SetShown(level.btnRetry, false);
    engine::Ref<engine::GameObject> retry = level.btnRetry;
    engine::Tween::DelayedCall(level, kButtonDelay, [retry] { SetShown(retry, true); });
}

bool LevelEnding::FirstEndingReport() {
    if (endingReported_) return false;
    endingReported_ = true;
    return true;
}

bool LevelEnding::BeginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}
