/*
 * Runs ThemeManager in a small level scene built by hand and checks everything it sets: the stored
 * theme number, sky and fog, road materials, the visible town, and the win spot and door in
 * LevelDetail. The fixture makes four themes and an empty store; Load then builds the scene, loads
 * it and runs one frame. Results are read from the world and from the static preferences and
 * render settings. The stored theme survives from one Load to the next within a test, so repeated
 * loads can advance it.
 */
#include "game/content/theme_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/render/render_settings.h"
#include "game/battle/castel.h"
#include "game/level/level_detail.h"
#include "store/game_data.h"
#include "tests/support/test_world.h"

using engine::GameObject;

namespace {

// Sets the number of both themes and towns. The expected values below are written for four, for
// instance the wrap from theme 3 to 0, and have to change with it.
constexpr int kThemes = 4;

class ThemeManagerTest : public testing_support::TestWorld {
protected:
    ThemeManagerTest() {
        engine::PlayerPrefs::Close();
        engine::RenderSettings::Reset();
        auto data = std::make_shared<ThemeData>();
        for (int i = 0; i < kThemes; ++i) {
            ThemeInfo info;
            info.skyBox = std::make_shared<engine::Material>("Sky" + std::to_string(i));
            // Gives 0.01, 0.02, 0.03 and 0.04, so that the fog density alone shows which theme was
            // applied.
            info.fogDensyti = 0.01f * static_cast<float>(i + 1);
            info.matRoad = {std::make_shared<engine::Material>("Road" + std::to_string(i))};
            data->theme.push_back(info);
        }
        themes = data;
        FreshStore();
    }

    // A store that has been through its first run, with nothing else in it.
    void FreshStore() {
        // The wipe has to come first; done afterwards, it would also remove whatever the first run
        // had stored.
        engine::PlayerPrefs::DeleteAll();
        world.CreateGameObject("FirstRun")->AddComponent<GameData>();
    }
    ~ThemeManagerTest() override {
        engine::PlayerPrefs::Close();
        engine::RenderSettings::Reset();
    }

    // One load of the level scene with the stored level and the map's bonus flag.
    ThemeManager* Load(int storedLevel, bool bonus) {
        // Stored before the scene loads, since the manager picks its theme while the scene comes
        // up.
        engine::PlayerPrefs::SetInt("level", storedLevel);
        // The flag is captured by value because the registered builder is run after this line and
        // may outlive the parameter.
        world.RegisterScene(1, {"level", [this, bonus](engine::World& w) {
                                    auto* data = w.CreateGameObject("GameData")->AddComponent<GameData>();
                                    w.CreateGameObject("LevelDetail")->AddComponent<LevelDetail>()->bonusLevel = bonus;
                                    GameObject* road = w.CreateGameObject("Road");
                                    auto* renderer = road->AddComponent<engine::MeshRenderer>();
                                    auto* manager = w.CreateGameObject("Theme")->AddComponent<ThemeManager>();
                                    // These fields can be filled in after AddComponent, as
                                    // components in a scene wake only once the whole builder has
                                    // run.
                                    manager->themedata = themes;
                                    manager->gameData = data;
                                    manager->roads = {renderer};
                                    for (int i = 0; i < kThemes; ++i) {
                                        GameObject* town = w.CreateGameObject("Town" + std::to_string(i));
                                        auto* castle = town->AddComponent<Castel>();
                                        castle->posWin = w.CreateGameObject("posWin", town->transform());
                                        castle->door = w.CreateGameObject("door", town->transform());
                                        // Town 1 stands in the scene as authored, the others are off.
                                        town->SetActive(i == 1);
                                        manager->towns.emplace_back(town);
                                    }
                                    GameObject* chest = w.CreateGameObject("Chest");
                                    manager->chest = chest->AddComponent<ChestWin>();
                                    // The chest has a Castel with a win spot but no door. On a
                                    // bonus level this spot, not a town's, is expected in
                                    // LevelDetail.
                                    chest->AddComponent<Castel>()->posWin = w.CreateGameObject("ChestSpot", chest->transform());
                                    chest->SetActive(false);
                                }});
        world.LoadSceneImmediate(1);
        Step();
        return world.FindObjectOfType<ThemeManager>();
    }

    // Find is told to include inactive objects; the hidden towns have to be found too, or the call
    // to activeSelf would go through a null pointer.
    std::vector<bool> TownsShown() const {
        std::vector<bool> shown;
        for (int i = 0; i < kThemes; ++i) shown.push_back(world.Find("Town" + std::to_string(i), true)->activeSelf());
        return shown;
    }

    engine::AssetPtr<ThemeData> themes;
};

TEST_F(ThemeManagerTest, AdvancesOnPositiveMultiplesOfFiveAndWrapsRound) {
    struct Case {
        const char* name;
        int stored;      // -1: never written
        int level;
        int loads;
        int theme;
    };
    // A load at a positive multiple of five stores (theme + 1) modulo 4. Stored 1 at level 10
    // gives 2, stored 3 at level 5 gives 0, and three loads at level 5 take 1 through 2 and 3 to
    // 0. Level 0 divides by five as well but is not positive, so a fresh install stays at theme 0.
    const Case cases[] = {
        {"FreshInstall", -1, 0, 1, 0}, {"NotAMultiple", 2, 7, 1, 2},       {"Advances", 1, 10, 1, 2},
        {"WrapsRound", 3, 5, 1, 0},    {"EveryRetryAdvances", 1, 5, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStore();
        // A case with -1 leaves the key unwritten, so that the HasKey check below can tell a
        // default of 0 from a stored 0.
        if (c.stored >= 0) engine::PlayerPrefs::SetInt("CURRENTDATA", c.stored);
        for (int i = 0; i < c.loads; ++i) Load(c.level, false);
        EXPECT_EQ(ThemeManager::curTheme(), c.theme);
        EXPECT_EQ(engine::PlayerPrefs::HasKey("CURRENTDATA"), c.stored >= 0 || (c.level > 0 && c.level % 5 == 0))
            << "a level that does not advance the theme writes nothing";
        const ThemeInfo& info = themes->theme[static_cast<std::size_t>(c.theme)];
        const engine::RenderSettings& look = engine::RenderSettings::Current();
        EXPECT_EQ(look.skybox, info.skyBox);
        EXPECT_TRUE(look.fog);
        EXPECT_FLOAT_EQ(look.fogDensity, info.fogDensyti);
        // Town 1 is on when the scene is built, so for the themes used here the manager has to
        // switch it off as well as switch the right one on.
        std::vector<bool> expected(kThemes, false);
        expected[static_cast<std::size_t>(c.theme)] = true;
        EXPECT_EQ(TownsShown(), expected) << "exactly the town of the theme stands";
        auto* road = world.Find("Road")->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(road->materials, info.matRoad);
        auto* town = world.Find("Town" + std::to_string(c.theme))->GetComponent<Castel>();
        EXPECT_EQ(LevelDetail::instance->posWin, town->posWin);
        EXPECT_EQ(LevelDetail::instance->door, town->door);
    }
}

TEST_F(ThemeManagerTest, BonusLevelShowsTheChestAndLeavesTheTownsAlone) {
    // Level 15 moves the stored 2 on to 3. Sky and road must follow theme 3, while town 1 stays on
    // and town 3 off, just as the scene was built.
    engine::PlayerPrefs::SetInt("CURRENTDATA", 2);
    Load(15, true);
    EXPECT_EQ(ThemeManager::curTheme(), 3);
    EXPECT_TRUE(world.Find("Chest", true)->activeSelf());
    EXPECT_EQ(TownsShown(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(LevelDetail::instance->posWin, world.Find("Chest/ChestSpot", true));
    EXPECT_EQ(engine::RenderSettings::Current().skybox, themes->theme[3].skyBox);
    EXPECT_EQ(world.Find("Road")->GetComponent<engine::MeshRenderer>()->materials, themes->theme[3].matRoad);
}

TEST_F(ThemeManagerTest, AStoredThemeBeyondTheListKeepsTheSceneLookWithOneWarning) {
    engine::PlayerPrefs::SetInt("CURRENTDATA", 9);
    // Level 3 does not advance the theme, so the 9 reaches the lookup unchanged instead of being
    // wrapped into range.
    Load(3, false);
    EXPECT_TRUE(Logged(engine::LogKind::Warning, "[ThemeManager] No theme 9 among 4 themes; the scene keeps its own look"));
    // The fixture reset the render settings, so fog being on would mean that a theme had been
    // applied after all.
    EXPECT_FALSE(engine::RenderSettings::Current().fog);
}

}  // namespace
