/*
 * Opens and closes the menu's panels and places interstitials between openings. The settings,
 * level, shop and catalogue openings go through OpenPanel, which shows the panel at once or hands
 * a callback to ShowAdsFull that shows it afterwards. The opening counters and the showAds flag
 * live in the TimePlay instance, while the offer's count is stored in GameData.
 */
#include "game/level/menu_panels.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/device/application.h"
#include "game/level/level_detail.h"
#include "services/ads/advertisment_synthetic.h"
#include "services/cross_promotion/get_app_data.h"
#include "services/tracking/game_tracking.h"
#include "store/game_data.h"
#include "store/time_play.h"
#include "ui/scene_ui.h"

namespace {

using SceneUi::SetShown;

// The stored count of daily rewards claimed at which the full-screen offer opens.
constexpr int kOfferAfterRewards = 2;

GetAppData* Catalogue(const LevelDetail& level) {
    return level.moreAppUI ? level.moreAppUI->GetComponent<GetAppData>() : nullptr;
}

// The shared opening cadence: odd openings at once, even ones after an interstitial.
void OpenPanel(const LevelDetail& level, const engine::Ref<engine::GameObject>& panel, int TimePlay::*counter) {
    // The callback may run after this function returns, so it captures its own Ref, not the
    // caller's reference.
    engine::Ref<engine::GameObject> target = panel;
    TimePlay* run = TimePlay::instance.get();
    if (level.noADS || !run) {
        SetShown(target, true);
        return;
    }
    // A counter at 0 becomes 1 and opens directly; the next opening makes it 2 and asks for an
    // interstitial first. Openings under noADS return above and leave the count alone.
    const int openings = ++(run->*counter);
    if (openings % 2 == 1) {
        SetShown(target, true);
        return;
    }
    MenuPanels::ShowAdsFull([target] {
        if (TimePlay::instance) TimePlay::instance->LowerShowAdsLater();
        SetShown(target, true);
    });
}

}  // namespace

namespace MenuPanels {

void PauseGame(LevelDetail& level, bool pause) {
    if (!pause) {
        engine::Time::timeScale = 1.0f;
        SetShown(level.settingUI, false);
        return;
    }
    // Time stops before OpenPanel, so the game is already frozen while an interstitial delays the
    // panel.
    engine::Time::timeScale = 0.0f;
    OpenPanel(level, level.settingUI, &TimePlay::timeClickSetting);
}

void ShowLevel(LevelDetail& level, bool show) {
    if (show) {
        OpenPanel(level, level.levelUI, &TimePlay::timeClickLevel);
    } else {
        SetShown(level.levelUI, false);
    }
}

void ShowShop(LevelDetail& level, bool show) {
    if (show) {
        OpenPanel(level, level.shopUI, &TimePlay::timeClickShop);
    } else {
        SetShown(level.shopUI, false);
    }
}

void ShowMoreApp(LevelDetail& level) {
    // Checked ahead of OpenPanel, so an attempt without network doesn't advance the counter.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        level.ShowNoti("No internet. Please check your connect and comeback again.");
        return;
    }
    // The list shows with the panel, whenever the panel opens.
    if (GetAppData* catalogue = Catalogue(level)) SetShown(catalogue->moreApp, true);
    OpenPanel(level, level.moreAppUI, &TimePlay::timeClickMoreApp);
}

void ShowAppFull(LevelDetail& level) {
    GameData* data = GameData::instance.get();
    if (!data || data->GetTimePlay() != kOfferAfterRewards) return;
    SetShown(level.moreAppUI, true);
    if (GetAppData* catalogue = Catalogue(level)) SetShown(catalogue->moreAppFull, true);
    // Back at 0, the count fails the check above until it reaches 2 again.
    data->SetTimePlay(0);
}

void ShowAdsFull(std::function<void()> onDone) {
    const TypeAds preference = AdvertismentSynthetic::DrawPreference();
    // Raised before the request because onDone can run at once and lower it; raised afterwards,
    // the flag could stay up.
    if (TimePlay::instance) TimePlay::instance->showAds = true;
    AdvertismentSynthetic::ShowInterstitial(preference, std::move(onDone));
    GameTracking::LogTypeAds(AdvertismentSynthetic::FullText(preference));
}

}  // namespace MenuPanels
