#include "game/level/level_detail.h"

#include <cstddef>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/handheld.h"
#include "engine/render/assets.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/crowd/movement.h"
#include "game/store/game_data.h"
#include "services/tracking/game_tracking.h"

namespace {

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

}  // namespace

void LevelDetail::Awake() {
    instance = this;
    LevelLink::current = this;
    ProgressLink::current = this;
    SetCanvasShown(panelDaily, false);
}

void LevelDetail::Start() {
    ShowKey();
    ShowDamageAndHeal();
    SetCoin();
    SetParticle();
    // The request is reported at the click, before any video plays.
    const auto bindVideo = [this](const engine::Ref<engine::Button>& button, bool isShop, const char* panel) {
        if (!button) return;
        button->onClick.AddListener([this, isShop, panel] {
            WatchAds(isShop);
            GameTracking::LogWatchVideoReward(panel);
        });
    };
    bindVideo(btnAdsNext, false, "panel_WIN");
    bindVideo(btnAdsRetry, false, "panel_LOSE");
    bindVideo(btnAdsShop, true, "panel_SHOP");
    if (btnDailyReward) btnDailyReward->onClick.AddListener([this] { OnClickDailyReward(); });
    // The reward calendar is not part of the game yet: its panel stays hidden
    // until it can say a reward is ready.
    SetCanvasShown(panelDaily, false);
    SetLevelLabel();
    if (TimePlay::instance && TimePlay::instance->time != 0) {
        SetShown(nameGame, false);
        SetShown(objLevel, true);
    }
}

void LevelDetail::OnDestroy() {
    engine::Tween::Kill(*gameObject());
    if (instance.get() == this) instance.reset();
    if (LevelLink::current.get() == this) LevelLink::current.reset();
    if (ProgressLink::current.get() == this) ProgressLink::current.reset();
}

void LevelDetail::SetLevelLabel() {
    if (bonusLevel) {
        SetText(txtLV, "Bonus Level ");
        return;
    }
    GameData* data = Data();
    if (!data) return;
    const bool picked = TimePlay::instance && TimePlay::instance->isClickLevel;
    SetText(txtLV, "Level " + std::to_string(picked ? data->GetLevelChoose() : data->GetLevel() + 1));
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
        if (data) data->SetKey(data->GetKey() - 1);
    }
    engine::SceneManager::LoadScene(1);
    engine::Time::timeScale = 1.0f;
}

void LevelDetail::ShowKey() {
    const int keys = Data() ? Data()->GetKey() : 0;
    for (std::size_t i = 0; i < listKey.size(); ++i) SetShown(listKey[i], static_cast<int>(i) < keys);
}

void LevelDetail::AddCoins(int totalcoinValue) {
    if (GameData* data = Data()) data->SetCoin(data->GetCoin() + totalcoinValue);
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

void LevelDetail::OnClickDailyReward() {
    // The calendar's rewards come later; until then the button just opens its panel.
    SetCanvasShown(panelDaily, true);
}

void LevelDetail::ShowAdsFull(std::function<void()> onDone) {
    // No ad network yet: the facade's no-interstitial path runs the continuation at once.
    if (TimePlay::instance) TimePlay::instance->showAds = true;
    if (onDone) onDone();
}

void LevelDetail::WatchAds(bool /*isShop*/) {
    // No ad network yet, so no video is ever ready.
    ShowNoti("There is no more ads. Comeback later!");
}
