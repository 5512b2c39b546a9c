#include "game/level/retry_button.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/level/level_detail.h"
#include "store/game_data.h"
#include "store/scene_index.h"
#include "store/time_play.h"
#include "services/tracking/game_tracking.h"
#include "ui/store_page.h"

namespace {

bool PickedLevel() { return TimePlay::instance && TimePlay::instance->isClickLevel; }

int StoredLevel() { return GameData::instance ? GameData::instance->GetLevel() : 0; }

void LoadLevelScene() { engine::SceneManager::LoadScene(kLevelSceneIndex); }

void StoreNextLevel(int nextLevel) {
    GameData* data = GameData::instance.get();
    if (!data) return;
    // The victory panel stored it with the payout; or, when that could not be
    // stored, neither: the level does not advance without its payout.
    if (LevelDetail* level = LevelDetail::instance.get(); level && level->PaidOut()) return;
    if (PickedLevel()) {
        data->SetLevelChoose(nextLevel);
    } else {
        data->SetLevel(nextLevel);
    }
}

}  // namespace

void RetryButton::Start() {
    // The controller read it when the level started: the victory has stored the next one since.
    if (LevelDetail* level = LevelDetail::instance.get()) {
        levelNo = level->PlayedLevel();
        return;
    }
    GameData* data = GameData::instance.get();
    if (!data) return;
    levelNo = PickedLevel() ? data->GetLevelChoose() : data->GetLevel();
}

void RetryButton::RetryGame() {
    LevelDetail* level = LevelDetail::instance.get();
    if (level && level->Leaving()) return;
    if (!level || level->FirstEndingReport()) GameTracking::LogLossLevel(StoredLevel());
    if (!level || level->noADS) {
        if (level) level->BeginLeaving();
        LoadLevelScene();
        return;
    }
    // Runs when the interstitial is over, whether it was seen, skipped or failed to show.
    level->ShowAdsFull([] {
        LevelDetail* leaving = LevelDetail::instance.get();
        // Tested again because two taps can each start an ad before either finishes; the second
        // callback stops here.
        if (leaving && !leaving->BeginLeaving()) return;
        if (TimePlay* run = TimePlay::instance.get()) {
            run->LowerShowAdsLater();
            ++run->time;
        }
        LoadLevelScene();
    });
}

void RetryButton::NextLevel() {
    LevelDetail* level = LevelDetail::instance.get();
    if (level && level->Leaving()) return;
    const int nextLevel = levelNo < INT32_MAX ? levelNo + 1 : levelNo;
    engine::Log::Info(std::to_string(nextLevel));
    // The count of levels completed before this one, which the victory has already advanced.
    if (!level || level->FirstEndingReport()) GameTracking::LogCompleteLevel(PickedLevel() ? StoredLevel() : levelNo);
    if (!level || level->noADS) {
        if (level) level->BeginLeaving();
        StoreNextLevel(nextLevel);
        LoadLevelScene();
        return;
    }
    // Runs when the interstitial is over, whether it was seen, skipped or failed to show.
    level->ShowAdsFull([nextLevel] {
        LevelDetail* leaving = LevelDetail::instance.get();
        if (leaving && !leaving->BeginLeaving()) return;
        if (TimePlay::instance) TimePlay::instance->LowerShowAdsLater();
        StoreNextLevel(nextLevel);
        LoadLevelScene();
    });
}

void RetryButton::Rate() {
    OpenStorePage();
    if (LevelDetail* level = LevelDetail::instance.get()) {
        if (level->rateUI) level->rateUI->SetActive(false);
    }
}
