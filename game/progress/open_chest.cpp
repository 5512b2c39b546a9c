/*
 * Runs one round of the chest room. A tap reaches Open through the listener InitChest attached;
 * Open spends a stored key, adds a random prize to the coins, then updates icons, labels and
 * animation. Spending the last key starts ShowButton, which locks the chests and brings up the
 * buttons. WatchAdsKey refills the keys after a video and unlocks the chests still closed, while
 * Continue leaves for the win. The key count is kept in GameData; isOpen on each chest and
 * watchAds hold the rest of the state.
 */
#include "game/progress/open_chest.h"

#include <cstddef>
#include <string>

#include "common/saturating.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_transaction.h"
#include "engine/core/random.h"
#include "game/progress/chest_room_exit.h"
#include "game/progress/progress_screen.h"
#include "game/progress/reward_video.h"
#include "store/game_data.h"
#include "ui/scene_ui.h"

namespace {

using SceneUi::SetShown;

constexpr int kKeys = 3;

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void SetChestEnabled(Chest& chest, bool enabled) {
    if (auto* button = chest.gameObject()->GetComponent<engine::Button>()) button->interactable = enabled;
}

void RefreshHudKeys() {
    if (ProgressScreen::current) ProgressScreen::current->ShowKey();
}

}  // namespace

void OpenChest::Start() {
    if (GameData::instance) GameData::instance->SetKey(kKeys);
    InitChest();
}

void OpenChest::InitChest() {
    if (btnContinue) btnContinue->onClick.AddListener([this] { Continue(); });
    if (btnAdsKey) btnAdsKey->onClick.AddListener([this] { WatchAdsKey(); });
    for (std::size_t i = 0; i < listChest.size(); ++i) {
        Chest* chest = listChest[i].get();
        if (!chest) continue;
        chest->isOpen = false;
        if (auto* button = chest->gameObject()->GetComponent<engine::Button>()) {
            // Each listener needs its own copy of the index, since the loop is long over when a
            // tap comes. Null slots are skipped without renumbering, so id still matches
            // listChest.
            const int id = static_cast<int>(i);
            button->onClick.AddListener([this, id] {
                engine::Log::Info("click");
                Open(id);
            });
        }
    }
}

void OpenChest::Open(int id) {
    GameData* data = GameData::instance.get();
    const int keys = data ? data->GetKey() : 0;
    // Without GameData the count is 0 and Open ends here, so data needs no further check below.
    if (keys < 1) return;
    if (id < 0 || static_cast<std::size_t>(id) >= listChest.size() || !listChest[static_cast<std::size_t>(id)]) {
        return;
    }
    Chest& chest = *listChest[static_cast<std::size_t>(id)];
    if (chest.isOpen) return;
    const int prize = RandomPrize();
    {
        // The key spent and the prize paid are stored together or not at all.
        engine::PrefsTransaction opening;
        data->SetKey(keys - 1);
        data->SetCoin(GameCommon::SaturatingAdd(data->GetCoin(), prize));
        // Leaving before any visual change keeps the chest closed and its button usable.
        if (!opening.Commit()) return;
    }
    // keys is still the count before the spend: with 3 keys the icon at index 2 goes, then 1, then
    // 0.
    if (static_cast<std::size_t>(keys - 1) < listKey.size()) SetShown(listKey[static_cast<std::size_t>(keys - 1)], false);
    RefreshHudKeys();
    chest.isOpen = true;
    SetChestEnabled(chest, false);
    if (chest.anim) chest.anim->SetBool(KeyAnimName(KeyAnim::OpenChest), true);
    if (chest.txtCoin) chest.txtCoin->text = std::to_string(prize);
    if (ProgressScreen::current) ProgressScreen::current->SetCoin();
    if (keys == 1) engine::StartRoutine(*this, ShowButton());
}

int OpenChest::RandomPrize() const {
    if (listPrize.empty()) return 0;
    // Repeated entries act as weights: in the default list 100, 200 and 300 fill two of the seven
    // slots each, 400 just one.
    return listPrize[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(listPrize.size())))];
}

engine::Routine OpenChest::ShowButton() {
    for (const auto& chest : listChest) {
        if (chest) SetChestEnabled(*chest, false);
    }
    if (!watchAds) {
        SetShown(btnAdsKey, true);
        co_await engine::WaitForSeconds(1.5f);
    } else {
        co_await engine::WaitForSeconds(0.0f);
    }
    SetShown(btnContinue, true);
}

void OpenChest::ReopenChest() {
    // ShowButton disabled the opened chests too, so they are left out here to stay locked.
    for (const auto& chest : listChest) {
        if (chest && !chest->isOpen) SetChestEnabled(*chest, true);
    }
}

void OpenChest::WatchAdsKey() {
    if (watchAds) return;
    // The video may outlast the room, so the callback checks a Ref instead of relying on this.
    engine::Ref<OpenChest> self(this);
    RewardVideo::Watch(RewardedPlacement::ChestKeys, [self] {
        if (!self) return;
        if (GameData* data = GameData::instance.get()) {
            // Not stored, the room stays as it was, its offer too.
            engine::PrefsTransaction reward;
            data->SetKey(kKeys);
            if (!reward.Commit()) return;
        }
        SetShown(self->btnAdsKey, false);
        SetShown(self->btnContinue, false);
        self->watchAds = true;
        for (const auto& key : self->listKey) SetShown(key, true);
        RefreshHudKeys();
        self->ReopenChest();
    });
}

void OpenChest::Continue() {
    if (ChestRoomExit::current) {
        if (engine::GameObject* room = ChestRoomExit::current->ChestRoom()) room->SetActive(false);
        ChestRoomExit::current->ShowWin();
    }
}
