/*
 * Controls a level from loading to its end. On waking it becomes the shared instance and the
 * target of the links that the crowd, castle, shop and progress code call; on destruction it gives
 * these up. Saved values are changed in GameData first and the labels are then refilled from it,
 * so the screen follows the store. TakeMap supplies the map's numbers, ReachCastle and
 * LeaderGathered steer the castle phase, and FightOver selects victory or defeat. Menus, daily
 * rewards and endings are passed on to helpers.
 */
#include "game/level/level_detail.h"

#include <cstddef>
#include <string>

#include "common/saturating.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/handheld.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_transaction.h"
#include "engine/render/assets.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/content/map.h"
#include "game/content/object_id.h"
#include "game/crowd/movement.h"
#include "game/level/menu_panels.h"
#include "game/progress/button_upgrade.h"
#include "game/progress/reward_video.h"
#include "services/notifications/notify_manager.h"
#include "store/game_data.h"
#include "ui/scene_ui.h"

namespace {

using GameCommon::SaturatingAdd;
using SceneUi::SetShown;
using SceneUi::SetText;

// Null when there is no store, so callers test the result before using it.
GameData* Data() { return GameData::instance.get(); }

// Road tiles past this far before the finish line would cover the castle square.
const char* const kRoadTile = "Road";
constexpr float kRoadTileLength = 20.0f;

// What a completed rewarded video of the win, lose and shop panels pays.
constexpr int kVideoCoins = 300;

// Shown when a player action could not be stored (a full disk): the store
// holds what it held before it.
constexpr const char* kNotSaved = "Could not save the game. Free some storage space and try again.";

void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// Every link the game below the controller reaches it through, set when it
// wakes and cleared when it is destroyed.
template <class Action>
void ForEachLink(LevelDetail& level, Action action) {
    // Awake and OnDestroy both walk this one list, so a link added here is set and cleared without
    // touching either.
    action(PlayGate::current, level);
    action(LeaderScreen::current, level);
    action(CrowdEvents::current, level);
    action(CastleApproach::current, level);
    action(CastleFight::current, level);
    action(LevelSetup::current, level);
    action(ProgressScreen::current, level);
    action(ShopShelf::current, level);
    action(ChestRoomExit::current, level);
}

}  // namespace

void LevelDetail::Awake() {
    // Set first because the handlers installed below look the controller up through instance
    // instead of capturing it; once instance is reset they find nothing to act on.
    instance = this;
    ForEachLink(*this, [](auto& link, LevelDetail& level) { link.Set(level); });
    // Hidden already on waking; Open decides in Start whether a prize brings the panel up.
    daily_.Hide(*this);
    TimePlay::pausedByPanel = [] {
        LevelDetail* level = instance.get();
        return level && level->settingUI && level->settingUI->activeInHierarchy();
    };
    engine::PlayerPrefs::SetNotStoredHandler([] {
        if (LevelDetail* level = instance.get()) level->NotStored();
    });
}

void LevelDetail::NotStored() {
    ShowNoti(kNotSaved);
    // The labels follow the store back to what it holds.
    SetCoin();
    ShowKey();
    ShowDamageAndHeal();
}

void LevelDetail::Start() {
    ending_.ReadPlayedLevel(TimePlay::instance && TimePlay::instance->isClickLevel);
    ClampFightValues();
    PlaceCastle();
    ShowKey();
    ShowDamageAndHeal();
    SetCoin();
    SetParticle();
    // The request is reported at the click, before any video plays.
    const auto bindVideo = [this](const engine::Ref<engine::Button>& button, RewardedPlacement placement) {
        if (!button) return;
        // Worked out once when the button is bound and captured by value, because bindVideo's
        // arguments are gone by the time of the click.
        const bool isShop = placement == RewardedPlacement::ShopPanel;
        button->onClick.AddListener([this, isShop, placement] {
            WatchAds(isShop);
            RewardVideo::ReportWatch(placement);
        });
    };
    bindVideo(btnAdsNext, RewardedPlacement::WinPanel);
    bindVideo(btnAdsRetry, RewardedPlacement::LosePanel);
    bindVideo(btnAdsShop, RewardedPlacement::ShopPanel);
    if (btnDailyReward) btnDailyReward->onClick.AddListener([this] { OnClickDailyReward(); });
    daily_.Open(*this);
    SetLevelLabel();
    // At time 0 the game's name stays on screen until Movement::PlayGame calls ShowLevelTitle; at
    // other values the level label replaces it at once.
    if (TimePlay::instance && TimePlay::instance->time != 0) {
        SetShown(nameGame, false);
        SetShown(objLevel, true);
    }
}

void LevelDetail::OnDisable() { daily_.StopListening(); }

void LevelDetail::OnDestroy() {
    // Covers destruction without a preceding OnDisable; if the listener is already released, this
    // does nothing.
    daily_.StopListening();
    // Stops tweens tied to this object so that none calls back into a destroyed controller.
    engine::Tween::Kill(*gameObject());
    // A newer controller may already have taken over instance. Clearing it regardless would also
    // remove the pause check and the storage handler that now serve the newer one.
    if (instance.get() == this) {
        instance.reset();
        TimePlay::pausedByPanel = nullptr;
        engine::PlayerPrefs::SetNotStoredHandler(nullptr);
    }
    ForEachLink(*this, [](auto& link, LevelDetail& level) { link.ResetIf(level); });
}

void LevelDetail::PlaceCastle() {
    if (!combatTransform) return;
    engine::World& world = gameObject()->world();
    engine::GameObject* line = world.FindWithTag("FinishLine");
    if (!line) return;
    const float finish = line->transform()->position().z;
    // Only z is taken from the finish line; the castle keeps its own x and y.
    engine::Vector3 at = combatTransform->position();
    at.z = finish;
    combatTransform->SetPosition(at);
    // The square lies below the track: road tiles reaching past the line would
    // cover it, and the square's own approach carries the road to the ramp.
    for (ObjectID* placed : world.FindObjectsOfType<ObjectID>()) {
        engine::GameObject* tile = placed->gameObject();
        // With the line at z = 200, a road tile at 185 is switched off, while one at 180 stays
        // because its 20 units end exactly at the line.
        if (tile->name == kRoadTile && tile->transform()->position().z > finish - kRoadTileLength) tile->SetActive(false);
    }
}

void LevelDetail::SetLevelLabel() {
    if (bonusLevel) {
        SetText(txtLV, "Bonus Level ");
        return;
    }
    GameData* data = Data();
    if (!data) return;
    const bool picked = TimePlay::instance && TimePlay::instance->isClickLevel;
    // The store counts completed levels, so the one being played is one higher: 4 completed shows
    // "Level 5". A level picked from the list is shown by its own number.
    SetText(txtLV, "Level " + std::to_string(picked ? data->GetLevelChoose() : SaturatingAdd(data->GetLevel(), 1)));
}

void LevelDetail::ShowDamageAndHeal() {
    GameData* data = Data();
    if (!data) return;
    SetText(txtDame, std::to_string(data->GetDamage()));
    SetText(txtHeal, std::to_string(data->GetHeal()));
}

void LevelDetail::SetCoin() {
    GameData* data = Data();
    if (!data) return;
    const std::string coins = std::to_string(data->GetCoin());
    // The loop runs over addresses, so the label references themselves are used without being
    // copied.
    for (auto* label : {&txtCoinInGame, &txtCoinShop, &txtCoinNext, &txtCoinRetry}) SetText(*label, coins);
}

void LevelDetail::SetParticle() {
    GameData* data = Data();
    if (!data || particle.empty()) return;
    const int skin = data->GetSkin();
    // The negative case is tested before the cast, which would turn -1 into a huge unsigned index.
    if (skin < 0 || static_cast<std::size_t>(skin) >= listTex.size()) {
        engine::Log::Warning("LevelDetail: no particle texture for skin " + std::to_string(skin));
        return;
    }
    auto material = engine::Materials::Get(particle.name);
    if (!material) return;
    material->mainTexture = engine::Textures::Get(listTex[static_cast<std::size_t>(skin)].name);
}

void LevelDetail::Vibrate() {
    GameData* data = Data();
    // Only a stored value of 1 turns vibration on.
    if (!data || data->GetVibrate() != 1) return;
    engine::Handheld::Vibrate();
    engine::Log::Info("vibrate");
}

void LevelDetail::ShowNoti(const std::string& text) {
    SetShown(popupUI, true);
    SetText(txtNoti, text);
}

void LevelDetail::PauseGame(bool pause) { MenuPanels::PauseGame(*this, pause); }
void LevelDetail::ShowLevel(bool show) { MenuPanels::ShowLevel(*this, show); }
void LevelDetail::ShowShop(bool show) { MenuPanels::ShowShop(*this, show); }
void LevelDetail::ShowMoreApp() { MenuPanels::ShowMoreApp(*this); }
void LevelDetail::ShowAppFull() { MenuPanels::ShowAppFull(*this); }
void LevelDetail::ShowAdsFull(std::function<void()> onDone) { MenuPanels::ShowAdsFull(std::move(onDone)); }

void LevelDetail::Replay() {
    GameData* data = Data();
    // A key held in this attempt is given back before the restart. The flag is cleared with it, so
    // repeated calls, or a collision that already took the key, cannot charge twice.
    if (Player && Player->hasKey) {
        Player->hasKey = false;
        if (data) data->SetKey(SaturatingAdd(data->GetKey(), -1));
    }
    engine::SceneManager::LoadScene(1);
    // timeScale is a static value rather than part of the scene, so it is put back to normal speed
    // for the new attempt.
    engine::Time::timeScale = 1.0f;
}

void LevelDetail::ShowKey() {
    const int keys = Data() ? Data()->GetKey() : 0;
    // Icons fill from the front: with 2 keys and 3 icons, the first two show and the third is
    // hidden. Without a store the count is 0 and all are hidden.
    for (std::size_t i = 0; i < listKey.size(); ++i) SetShown(listKey[i], static_cast<int>(i) < keys);
}

void LevelDetail::AddCoins(int totalcoinValue) {
    if (GameData* data = Data()) data->SetCoin(SaturatingAdd(data->GetCoin(), totalcoinValue));
    // Refills the labels from the store rather than from the sum, so they show what it actually
    // holds.
    SetCoin();
}

void LevelDetail::CollectCoins(int totalcoinValue) { AddCoins(totalcoinValue); }

bool LevelDetail::PanelOpen() const {
    const auto shown = [](const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    };
    // The first three panels are judged by their active objects, but the daily panel is opened
    // through its canvas and has to be asked separately.
    return shown(shopUI) || shown(levelUI) || shown(moreAppUI) || daily_.Shown(*this);
}

void LevelDetail::ShowLevelTitle() {
    SetShown(objLevel, true);
    SetShown(nameGame, false);
}

void LevelDetail::ShowRate() { SetShown(rateUI, true); }

void LevelDetail::OnClaimPrizeDailyRewards(int day) { daily_.OnClaimPrizeDailyRewards(*this, day); }
void LevelDetail::OnClickDailyReward() { daily_.OnClickDailyReward(*this); }

void LevelDetail::SendNoti() {
    if (NotifyManager::instance) NotifyManager::instance->SendNotiRewardAndroid();
}

void LevelDetail::WatchAds(bool isShop) {
    // The video ends some time after this call, when the scene may have changed, so the callback
    // holds a reference it can test instead of a bare pointer.
    engine::Ref<LevelDetail> self(this);
    // The win and lose panels' videos differ only in the watch report their buttons send.
    RewardVideo::Watch(isShop ? RewardedPlacement::ShopPanel : RewardedPlacement::WinPanel, [self, isShop] {
        if (!self) return;
        {
            // Not stored, the offer stays for another try.
            engine::PrefsTransaction reward;
            self->AddCoins(kVideoCoins);
            // Returning here skips the hiding of the buttons below, which is how the offer
            // remains.
            if (!reward.Commit()) return;
        }
        // Either ending's video withdraws both ending offers, while the shop's button stays and
        // can be used again.
        if (!isShop) {
            SetButtonShown(self->btnAdsNext, false);
            SetButtonShown(self->btnAdsRetry, false);
        }
        // An upgrade the new balance pays for becomes available.
        if (self->btnUpgrade) {
            if (auto* upgrade = self->btnUpgrade->gameObject()->GetComponent<ButtonUpgrade>()) upgrade->CheckPrice();
        }
    });
}

// ---- what the game below the controller asks of it

void LevelDetail::TakeMap(const Map& map) {
    numEnemy = map.numEnemy;
    healDef = map.healDef;
    idLV = map.ID;
    bonusLevel = map.isBonusLevel;
}

void LevelDetail::ReachBonusFinish() {
    // Marks the defenders as spawned without spawning any, so a later ReachCastle on this level
    // adds none.
    isSpawnDeffender = true;
    UseLeadersList();
    Win();
}

engine::Vector3 LevelDetail::ReachCastle() {
    // The first arrival spawns the defenders; later ones skip that and just receive a gathering
    // point of their own.
    if (!isSpawnDeffender) {
        SpawnDeffender();
        isSpawnDeffender = true;
    }
    return RandomGatheringPoint();
}

// A map with a nonzero numEnemy sends the leader to posMove; zero sends it to posSpawnBoss.
void LevelDetail::LeaderGathered() { MovePlayer(numEnemy != 0 ? posMove.get() : posSpawnBoss.get(), 1); }

void LevelDetail::FightOver(bool crowdWon) {
    // A won fight goes through DelayWin, while a lost one goes straight to ShowDefeat.
    if (crowdWon) {
        DelayWin();
    } else {
        ShowDefeat();
    }
}

// ---- the level's end

void LevelDetail::DelayWin() { ending_.DelayWin(*this); }
// Win and the fireworks belong to victory_, the panels and their timing to ending_. Both are
// handed the controller on each call, as they work on its fields.
void LevelDetail::Win() { victory_.Win(*this); }
void LevelDetail::RandomFireWork() { victory_.RandomFireWork(*this); }
void LevelDetail::ShowWinUI() { ending_.ShowWinUI(*this); }
void LevelDetail::ShowWin() { ending_.ShowWin(*this); }
void LevelDetail::ShowDefeat() { ending_.ShowDefeat(*this); }
void LevelDetail::DelayShowRetry() { ending_.DelayShowRetry(*this); }
// This and BeginLeaving take no controller: their answers come from what ending_ itself has
// recorded.
bool LevelDetail::FirstEndingReport() { return ending_.FirstEndingReport(); }
bool LevelDetail::BeginLeaving() { return ending_.BeginLeaving(); }
