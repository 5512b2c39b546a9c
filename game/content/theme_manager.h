#pragma once

#include <vector>

#include "common/singleton_bind.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/serialize/codec.h"
#include "game/battle/chest_win.h"
#include "game/content/theme_info.h"
#include "store/game_data.h"

// The look of the level: sky, fog, road and the town at the end of the
// track. The theme index lives in the preferences under "CURRENTDATA" and
// moves on by one (wrapping round) whenever a level starts whose stored
// number is a positive multiple of 5, so a theme lasts for a bonus level and
// the four levels after it. A bonus level shows the victory chest instead of
// a town. Starts after the map loader, which sets bonusLevel, and after the
// level controller, so the town it picks is the one left standing.
class ThemeManager : public GameCommon::SingletonBind<ThemeManager> {
public:
    static constexpr const char* kCurrentThemeKey = "CURRENTDATA";
    // The bottom-centre banner place, as the ad networks number them.
    static constexpr int kBannerBottomCentre = 4;

    engine::AssetPtr<ThemeData> themedata;
    std::vector<engine::Ref<engine::MeshRenderer>> roads;
    std::vector<engine::Ref<engine::GameObject>> towns;
    engine::Ref<GameData> gameData;
    engine::Ref<ChestWin> chest;
    // The ground renderers beside the roads.
    std::vector<engine::Ref<engine::MeshRenderer>> grounds;

    static int curTheme();
    static void SetCurTheme(int value);

    void OnAwake() override {}
    void Start() override;
    void SetTheme();

private:
    void ShowTown();
    void DressRoads(const ThemeInfo& info);
};
