/*
 * Moves the stored theme index on at every fifth level, then applies that theme to the render
 * settings, the road and ground renderers and the end of the track. Start settles the index in the
 * preferences before SetTheme reads it back, and SetTheme checks it before ShowTown and DressRoads
 * run. ShowTown also hands the win spot, and for a town the castle door, to the current LevelSetup
 * when there is one.
 */
#include "game/content/theme_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/render_settings.h"
#include "game/battle/castel.h"
#include "game/content/level_setup.h"
#include "game/content/themed_road.h"
#include "services/ads/advertisment_synthetic.h"

int ThemeManager::curTheme() { return engine::PlayerPrefs::GetInt(kCurrentThemeKey, 0); }

void ThemeManager::SetCurTheme(int value) { engine::PlayerPrefs::SetInt(kCurrentThemeKey, value); }

void ThemeManager::Start() {
    AdvertismentSynthetic::ShowBanner(kBannerBottomCentre);
    const int count = themedata ? static_cast<int>(themedata->theme.size()) : 0;
    const int level = gameData ? gameData->GetLevel() : 0;
    // Level 0 needs its own test, as 0 % 5 is 0 too. With three themes, levels 5, 10 and 15 take
    // index 0 to 1, 2 and back to 0.
    if (level > 0 && level % 5 == 0) {
        SetCurTheme(curTheme() + 1);
        if (curTheme() >= count) SetCurTheme(0);
    }
    SetTheme();
}

void ThemeManager::SetTheme() {
    const int index = curTheme();
    if (!themedata || index < 0 || index >= static_cast<int>(themedata->theme.size())) {
        engine::Log::Warning("[ThemeManager] No theme " + std::to_string(index) + " among " +
                             std::to_string(themedata ? themedata->theme.size() : 0) +
                             " themes; the scene keeps its own look");
        return;
    }
    const ThemeInfo& info = themedata->theme[static_cast<std::size_t>(index)];
    ShowTown();
    engine::RenderSettings& look = engine::RenderSettings::Current();
    look.skybox = info.skyBox;
    look.fog = true;
    look.fogColor = info.fogColor;
    look.fogDensity = info.fogDensyti;
    DressRoads(info);
}

void ThemeManager::ShowTown() {
    LevelSetup* level = LevelSetup::current.get();
    if (level && level->BonusLevel()) {
        if (!chest) {
            engine::Log::Warning("[ThemeManager] A bonus level without a chest to show");
            return;
        }
        chest->gameObject()->SetActive(true);
        if (auto* castle = chest->gameObject()->GetComponent<Castel>()) level->TakeWinSpot(castle->posWin);
        return;
    }
    // Only the upper bound is tested, since SetTheme has already turned negative indexes away;
    // towns may still be shorter than the theme list.
    const int index = curTheme();
    engine::GameObject* town = index < static_cast<int>(towns.size()) ? towns[static_cast<std::size_t>(index)].get()
                                                                       : nullptr;
    Castel* castle = town ? town->GetComponent<Castel>() : nullptr;
    // Checked before anything is switched, so a town without a castle leaves all towns as they
    // stand.
    if (!castle) {
        engine::Log::Warning("[ThemeManager] Theme " + std::to_string(index) + " has no town with a castle");
        return;
    }
    if (level) {
        level->TakeWinSpot(castle->posWin);
        level->TakeCastleDoor(castle->door);
    }
    for (const auto& other : towns) {
        if (other && other.get() != town) other->SetActive(false);
    }
    town->SetActive(true);
}

void ThemeManager::DressRoads(const ThemeInfo& info) {
    auto dress = [](const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                    const std::vector<std::shared_ptr<engine::Material>>& materials) {
        // An empty list keeps the materials the renderers already have.
        if (materials.empty()) return;
        for (const auto& renderer : renderers) {
            if (renderer) renderer->materials = materials;
        }
    };
    dress(roads, info.matRoad);
    dress(grounds, info.matGround);
    for (ThemedRoad* piece : gameObject()->world().FindObjectsOfType<ThemedRoad>(true)) {
        dress(piece->road, info.matRoad);
        dress(piece->ground, info.matGround);
    }
}
