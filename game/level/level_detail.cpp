#include "game/level/level_detail.h"

#include <cstddef>
#include <string>

#include "common/saturating.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/application.h"
#include "engine/device/handheld.h"
#include "engine/device/wall_clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/assets.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/content/map.h"
#include "game/content/object_id.h"
#include "game/crowd/movement.h"
#include "game/progress/button_upgrade.h"
#include "game/progress/reward_video.h"
#include "store/game_data.h"
#include "sdk/daily_rewards/daily_rewards.h"
#include "sdk/daily_rewards/daily_rewards_interface.h"
#include "services/ads/advertisment_synthetic.h"
#include "services/cross_promotion/get_app_data.h"
#include "services/notifications/notify_manager.h"
#include "services/tracking/game_tracking.h"

namespace {

using GameCommon::SaturatingAdd;

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetCanvasShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (!panel) return;
    if (auto* canvas = panel->GetComponent<engine::Canvas>()) canvas->SetEnabled(shown);
}

GameData* Data() { return GameData::instance.get(); }

// Road tiles past this far before the finish line would cover the castle square.
const char* const kRoadTile = "Road";
constexpr float kRoadTileLength = 20.0f;

// What a completed rewarded video of the win, lose and shop panels pays.
constexpr int kVideoCoins = 300;
// The running total of every daily reward claimed.
constexpr const char* kRewardTotalKey = "MY_REWARD_KEY";

void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void LevelDetail::Awake() {
    instance = this;
    PlayGate::current.Set(*this);
    LeaderScreen::current.Set(*this);
    CrowdEvents::current.Set(*this);
    CastleApproach::current.Set(*this);
    CastleFight::current.Set(*this);
    LevelSetup::current.Set(*this);
    ProgressScreen::current.Set(*this);
    ShopShelf::current.Set(*this);
    ChestRoomExit::current.Set(*this);
    SetCanvasShown(panelDaily, false);
    TimePlay::pausedByPanel = [] {
        LevelDetail* level = instance.get();
        return level && level->settingUI && level->settingUI->activeInHierarchy();
    };
}

void LevelDetail::Start() {
    ClampFightValues();
    PlaceCastle();
    ShowKey();
    ShowDamageAndHeal();
    SetCoin();
    SetParticle();
    // The request is reported at the click, before any video plays.
    const auto bindVideo = [this](const engine::Ref<engine::Button>& button, RewardedPlacement placement) {
        if (!button) return;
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
    claimListener_ = sdk::DailyRewards::Instance().AddClaimListener([this](int day) { OnClaimPrizeDailyRewards(day); });
    // A prize that is ready is offered as soon as the level opens.
    SetCanvasShown(panelDaily, false);
    if (DailyPanel() && DailyPanel()->readyToClaim) SetCanvasShown(panelDaily, true);
    SetLevelLabel();
    if (TimePlay::instance && TimePlay::instance->time != 0) {
        SetShown(nameGame, false);
        SetShown(objLevel, true);
    }
}

void LevelDetail::OnDisable() { StopListeningForClaims(); }

void LevelDetail::StopListeningForClaims() {
    if (claimListener_ == 0) return;
    sdk::DailyRewards::Instance().RemoveClaimListener(claimListener_);
    claimListener_ = 0;
}

void LevelDetail::OnDestroy() {
    StopListeningForClaims();
    engine::Tween::Kill(*gameObject());
    if (instance.get() == this) {
        instance.reset();
        TimePlay::pausedByPanel = nullptr;
    }
    PlayGate::current.ResetIf(*this);
    LeaderScreen::current.ResetIf(*this);
    CrowdEvents::current.ResetIf(*this);
    CastleApproach::current.ResetIf(*this);
    CastleFight::current.ResetIf(*this);
    LevelSetup::current.ResetIf(*this);
    ProgressScreen::current.ResetIf(*this);
    ShopShelf::current.ResetIf(*this);
    ChestRoomExit::current.ResetIf(*this);
}

void LevelDetail::PlaceCastle() {
    if (!combatTransform) return;
    engine::World& world = gameObject()->world();
    engine::GameObject* line = world.FindWithTag("FinishLine");
    if (!line) return;
    const float finish = line->transform()->position().z;
    engine::Vector3 at = combatTransform->position();
    at.z = finish;
    combatTransform->SetPosition(at);
    // The square lies below the track: road tiles reaching past the line would
    // cover it, and the square's own approach carries the road to the ramp.
    for (ObjectID* placed : world.FindObjectsOfType<ObjectID>()) {
        engine::GameObject* tile = placed->gameObject();
        if (tile->name == kRoadTile && tile->transform()->position().z > finish - kRoadTileLength) tile->SetActive(false);
    }
}

void LevelDetail::TakeMap(const Map& map) {
    numEnemy = map.numEnemy;
    healDef = map.healDef;
    idLV = map.ID;
    bonusLevel = map.isBonusLevel;
}

void LevelDetail::ReachBonusFinish() {
    isSpawnDeffender = true;
    UseLeadersList();
    Win();
}

engine::Vector3 LevelDetail::ReachCastle() {
    if (!isSpawnDeffender) {
        SpawnDeffender();
        isSpawnDeffender = true;
    }
    return RandomGatheringPoint();
}

void LevelDetail::LeaderGathered() { MovePlayer(numEnemy != 0 ? posMove.get() : posSpawnBoss.get(), 1); }

void LevelDetail::FightOver(bool crowdWon) {
    if (crowdWon) {
        DelayWin();
    } else {
        ShowDefeat();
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
    for (auto* label : {&txtCoinInGame, &txtCoinShop, &txtCoinNext, &txtCoinRetry}) SetText(*label, coins);
}

void LevelDetail::SetParticle() {
    GameData* data = Data();
    if (!data || particle.empty()) return;
    const int skin = data->GetSkin();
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
    if (!data || data->GetVibrate() != 1) return;
    engine::Handheld::Vibrate();
    engine::Log::Info("vibrate");
}

void LevelDetail::ShowNoti(const std::string& text) {
    SetShown(popupUI, true);
    SetText(txtNoti, text);
}

void LevelDetail::OpenPanel(engine::GameObject* panel, int TimePlay::*counter) {
    engine::Ref<engine::GameObject> target(panel);
    TimePlay* run = TimePlay::instance.get();
    if (noADS || !run) {
        SetShown(target, true);
        return;
    }
    const int openings = ++(run->*counter);
    if (openings % 2 == 1) {
        SetShown(target, true);
        return;
    }
    ShowAdsFull([target] {
        if (TimePlay::instance) TimePlay::instance->LowerShowAdsLater();
        SetShown(target, true);
    });
}

void LevelDetail::PauseGame(bool pause) {
    if (!pause) {
        engine::Time::timeScale = 1.0f;
        SetShown(settingUI, false);
        return;
    }
    engine::Time::timeScale = 0.0f;
    OpenPanel(settingUI.get(), &TimePlay::timeClickSetting);
}

void LevelDetail::ShowLevel(bool show) {
    if (show) {
        OpenPanel(levelUI.get(), &TimePlay::timeClickLevel);
    } else {
        SetShown(levelUI, false);
    }
}

void LevelDetail::ShowShop(bool show) {
    if (show) {
        OpenPanel(shopUI.get(), &TimePlay::timeClickShop);
    } else {
        SetShown(shopUI, false);
    }
}

void LevelDetail::Replay() {
    GameData* data = Data();
    if (Player && Player->hasKey) {
        Player->hasKey = false;
        if (data) data->SetKey(SaturatingAdd(data->GetKey(), -1));
    }
    engine::SceneManager::LoadScene(1);
    engine::Time::timeScale = 1.0f;
}

void LevelDetail::ShowKey() {
    const int keys = Data() ? Data()->GetKey() : 0;
    for (std::size_t i = 0; i < listKey.size(); ++i) SetShown(listKey[i], static_cast<int>(i) < keys);
}

void LevelDetail::AddCoins(int totalcoinValue) {
    if (GameData* data = Data()) data->SetCoin(SaturatingAdd(data->GetCoin(), totalcoinValue));
    SetCoin();
}

void LevelDetail::CollectCoins(int totalcoinValue) { AddCoins(totalcoinValue); }

bool LevelDetail::PanelOpen() const {
    const auto shown = [](const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); };
    if (shown(shopUI) || shown(levelUI) || shown(moreAppUI)) return true;
    // The daily-reward panel is shown and hidden through its canvas.
    auto* canvas = panelDaily ? panelDaily->GetComponent<engine::Canvas>() : nullptr;
    return canvas && canvas->isActiveAndEnabled();
}

void LevelDetail::ShowLevelTitle() {
    SetShown(objLevel, true);
    SetShown(nameGame, false);
}

void LevelDetail::ShowRate() { SetShown(rateUI, true); }

void LevelDetail::DelayShowRetry() {
    SetShown(btnRetry, false);
    engine::Tween::DelayedCall(*this, 1.0f, [this] { SetShown(btnRetry, true); });
}

sdk::DailyRewardsInterface* LevelDetail::DailyPanel() const {
    return panelDaily ? panelDaily->GetComponent<sdk::DailyRewardsInterface>() : nullptr;
}

void LevelDetail::OnClaimPrizeDailyRewards(int day) {
    const sdk::DailyReward reward = sdk::DailyRewards::Instance().GetReward(day);
    engine::Log::Info(reward.unit);
    engine::Log::Info(std::to_string(reward.reward));
    const int claimed = engine::PlayerPrefs::GetInt(kRewardTotalKey, 0);
    AddCoins(reward.reward);
    engine::PlayerPrefs::SetInt(kRewardTotalKey, SaturatingAdd(claimed, reward.reward));
    engine::PlayerPrefs::Save();
    GameData* data = Data();
    if (!data) return;
    data->SetTimeReward(engine::WallClock::Format(engine::WallClock::Now()));
    data->SetTimePlay(SaturatingAdd(data->GetTimePlay(), 1));
}

void LevelDetail::OnClickDailyReward() {
    sdk::DailyRewardsInterface* panel = DailyPanel();
    if (panel && panel->readyToClaim) {
        SetCanvasShown(panelDaily, true);
        return;
    }
    ShowNoti((panel && panel->txtTimeDue ? panel->txtTimeDue->text : std::string()) + ".");
}

void LevelDetail::SendNoti() {
    if (NotifyManager::instance) NotifyManager::instance->SendNotiRewardAndroid();
}

void LevelDetail::ShowMoreApp() {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        ShowNoti("No internet. Please check your connect and comeback again.");
        return;
    }
    // The list shows with the panel, whenever the panel opens.
    if (GetAppData* catalogue = moreAppUI ? moreAppUI->GetComponent<GetAppData>() : nullptr) {
        SetShown(catalogue->moreApp, true);
    }
    OpenPanel(moreAppUI.get(), &TimePlay::timeClickMoreApp);
}

void LevelDetail::ShowAppFull() {
    GameData* data = Data();
    if (!data || data->GetTimePlay() != 2) return;
    SetShown(moreAppUI, true);
    if (GetAppData* catalogue = moreAppUI ? moreAppUI->GetComponent<GetAppData>() : nullptr) {
        SetShown(catalogue->moreAppFull, true);
    }
    data->SetTimePlay(0);
}

void LevelDetail::ShowAdsFull(std::function<void()> onDone) {
    const TypeAds preference = AdvertismentSynthetic::DrawPreference();
    if (TimePlay::instance) TimePlay::instance->showAds = true;
    AdvertismentSynthetic::ShowInterstitial(preference, std::move(onDone));
    GameTracking::LogTypeAds(AdvertismentSynthetic::FullText(preference));
}

void LevelDetail::WatchAds(bool isShop) {
    engine::Ref<LevelDetail> self(this);
    // The win and lose panels' videos differ only in the watch report their buttons send.
    RewardVideo::Watch(isShop ? RewardedPlacement::ShopPanel : RewardedPlacement::WinPanel, [self, isShop] {
        if (!self) return;
        self->AddCoins(kVideoCoins);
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
