/*
 * Checks the game's own maps, themes and obstacle order through the content the world loads. The
 * map and curve tests read the LoadMap component of the MapLoader template, where an object's id
 * is its position in listObjectTmp counted from one; the first test holds that rule, and the
 * lookups in the others rest on it. The theme test works on a running scene instead: it loads
 * scene 1 once for each stored theme and compares what ends up in the render settings, the towns
 * and the road. Each fixture registers the scenes before its test body runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "app/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/render_settings.h"
#include "game/battle/castel.h"
#include "game/content/load_map.h"
#include "game/content/theme_manager.h"
#include "game/content/traps/button_active_trap.h"
#include "game/level/level_detail.h"
#include "tests/support/test_world.h"

namespace {

class ShippedMapsTest : public testing_support::TestWorld {
protected:
    ShippedMapsTest() { varnok::RegisterScenes(world); }

    // Gives null when either the template or its component is missing, so callers assert the
    // result before they read from it.
    LoadMap* Loader() {
        engine::GameObject* loader = world.LoadTemplate("MapLoader");
        return loader ? loader->GetComponent<LoadMap>() : nullptr;
    }

    // Takes the z of the first object with the finish id as the map's length. A map without a
    // finish gives -1, which the caller's check for a length above zero turns into a failure.
    static float FinishZ(const Map& map, int finishId) {
        for (const ObjectInfo& info : map.listObject) {
            if (info.id == finishId) return info.position.z;
        }
        return -1.0f;
    }
};

TEST_F(ShippedMapsTest, TemplateNumbersRunInListOrder) {
    LoadMap* loader = Loader();
    ASSERT_NE(loader, nullptr);
    ASSERT_GE(loader->listObjectTmp.size(), 10u);
    for (std::size_t k = 0; k < loader->listObjectTmp.size(); ++k) {
        ASSERT_TRUE(loader->listObjectTmp[k]);
        // Slot 0 must carry ID 1, slot 1 ID 2 and so on. Maps store these numbers, so inserting a
        // template in the middle of the list would make later ids place different objects.
        EXPECT_EQ(loader->listObjectTmp[k]->ID, static_cast<int>(k) + 1) << loader->listObjectTmp[k]->gameObject()->name;
    }
}

TEST_F(ShippedMapsTest, EveryMapPlacesKnownTemplatesAndEndsAtAFinishLine) {
    LoadMap* loader = Loader();
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->listDataMap.size(), 30u);
    ASSERT_EQ(loader->listDataMapBonus.size(), 6u);
    // Ids start at 1, so 0 can stand for "no template is tagged FinishLine". If several were
    // tagged, the last would win.
    int finishId = 0;
    for (std::size_t k = 0; k < loader->listObjectTmp.size(); ++k) {
        if (loader->listObjectTmp[k]->gameObject()->CompareTag("FinishLine")) finishId = static_cast<int>(k) + 1;
    }
    ASSERT_NE(finishId, 0);

    // Carried from map to map, so every normal map has to be strictly longer than the one before
    // it. Bonus maps neither take part in the comparison nor change this value.
    float previousLength = 0.0f;
    for (const auto* list : {&loader->listDataMap, &loader->listDataMapBonus}) {
        const bool bonus = list == &loader->listDataMapBonus;
        for (const auto& map : *list) {
            ASSERT_TRUE(map);
            SCOPED_TRACE("map " + std::to_string(map->ID));
            EXPECT_EQ(map->isBonusLevel, bonus);
            for (const ObjectInfo& info : map->listObject) {
                // The two bounds keep id - 1 a valid index into listObjectTmp, which FirstObstacle
                // uses without a check of its own.
                EXPECT_GE(info.id, 1);
                EXPECT_LE(info.id, static_cast<int>(loader->listObjectTmp.size()));
            }
            const float length = FinishZ(*map, finishId);
            EXPECT_GT(length, 0.0f);
            if (!bonus) {
                EXPECT_GT(length, previousLength);
                EXPECT_GT(map->healDef, 0);
                EXPECT_GT(map->numEnemy, 0);
                previousLength = length;
            }
        }
    }
}

// The loader's limits on objects per map and per spot leave every shipped map whole.
TEST_F(ShippedMapsTest, EveryMapPlacesAllItsObjects) {
    LoadMap* loader = Loader();
    ASSERT_NE(loader, nullptr);
    engine::GameObject* track = world.CreateGameObject("Track");
    // Set before the first load, because the placed objects are counted below as children of this
    // object.
    loader->ObjectMap = track;
    for (const auto* list : {&loader->listDataMap, &loader->listDataMapBonus}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            loader->LoadDataMap(static_cast<int>(i), *list);
            // The frame lets deferred destruction finish, so the count covers this map's objects
            // alone and not what the previous map left under the track.
            Step();
            ASSERT_TRUE((*list)[i]);
            EXPECT_EQ(static_cast<std::size_t>(track->transform()->childCount()), (*list)[i]->listObject.size())
                << "map " << (*list)[i]->ID;
        }
    }
    // A single log line from the loader fails the test, whatever its kind, even when all the
    // counts match.
    EXPECT_EQ(std::count_if(log().lines.begin(), log().lines.end(),
                            [](const auto& line) { return line.text.starts_with("[LoadMap]"); }),
              0);
}

}  // namespace

namespace {

class ShippedThemesTest : public testing_support::TestWorld {
protected:
    ShippedThemesTest() {
        // The preferences and render settings are static and outlive the test's world. They are
        // closed here and again at the end, so that no stored theme or look passes from one test
        // to another.
        engine::PlayerPrefs::Close();
        varnok::RegisterScenes(world);
    }
    ~ShippedThemesTest() override {
        engine::PlayerPrefs::Close();
        engine::RenderSettings::Reset();
    }
};

TEST_F(ShippedThemesTest, EachThemeHasItsOwnSkyFogRoadAndTown) {
    std::vector<engine::Color> skies, fogs, roads;
    for (int theme = 0; theme < 4; ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        engine::PlayerPrefs::SetInt("CURRENTDATA", theme);
        // Level 1 is not a multiple of five, so the manager keeps the theme stored above instead
        // of moving on to the next.
        engine::PlayerPrefs::SetInt("level", 1);
        world.LoadSceneImmediate(1);
        Step();
        ThemeManager* manager = world.FindObjectOfType<ThemeManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->themedata);
        ASSERT_GE(manager->themedata->theme.size(), 4u);
        ASSERT_EQ(manager->towns.size(), manager->themedata->theme.size());
        // Counts the active towns. One in total, together with the check that the theme's own town
        // is active, rules out any other town showing.
        int shown = 0;
        for (std::size_t i = 0; i < manager->towns.size(); ++i) {
            ASSERT_TRUE(manager->towns[i]);
            ASSERT_NE(manager->towns[i]->GetComponent<Castel>(), nullptr);
            shown += manager->towns[i]->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
        Castel* castle = manager->towns[static_cast<std::size_t>(theme)]->GetComponent<Castel>();
        EXPECT_TRUE(castle->gameObject()->activeSelf());
        // Both must be set before the comparisons below, which would also hold if the castle and
        // the level detail were equally empty.
        ASSERT_TRUE(castle->posWin && castle->door);
        ASSERT_TRUE(LevelDetail::instance);
        EXPECT_EQ(LevelDetail::instance->posWin, castle->posWin);
        EXPECT_EQ(LevelDetail::instance->door, castle->door);
        const engine::RenderSettings& look = engine::RenderSettings::Current();
        ASSERT_TRUE(look.skybox);
        // The colours are copied out, as the next round's load replaces the current look.
        skies.push_back(look.skybox->color);
        fogs.push_back(look.fogColor);
        // The road tiles the map laid wear the theme too.
        engine::GameObject* asphalt = world.Find("MapLoader/ObjectMap/Road/Asphalt");
        ASSERT_NE(asphalt, nullptr);
        ASSERT_FALSE(asphalt->GetComponent<engine::MeshRenderer>()->materials.empty());
        roads.push_back(asphalt->GetComponent<engine::MeshRenderer>()->materials[0]->color);
    }
    // Adds up the differences in red, green and blue and ignores alpha. For example, 0.1 in each
    // channel makes 0.3 and counts as apart, while 0.1 in only two makes 0.2 and does not.
    auto apart = [](const engine::Color& a, const engine::Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.25f;
    };
    // Visits each pair once; four themes give six pairs.
    for (std::size_t i = 0; i < skies.size(); ++i) {
        for (std::size_t j = i + 1; j < skies.size(); ++j) {
            EXPECT_TRUE(apart(skies[i], skies[j])) << "skies " << i << " and " << j;
            EXPECT_TRUE(apart(fogs[i], fogs[j])) << "fogs " << i << " and " << j;
            EXPECT_TRUE(apart(roads[i], roads[j])) << "roads " << i << " and " << j;
        }
    }
}

}  // namespace

namespace {

class ShippedCurveTest : public testing_support::TestWorld {
protected:
    ShippedCurveTest() { varnok::RegisterScenes(world); }
};

// The obstacle a run meets first: the placed object nearest the start that
// is neither a group, a pickup, road nor the finish.
int FirstObstacle(const Map& map, const LoadMap& loader) {
    float nearest = 1e9f;
    // Stays 0 when the map holds no obstacle. Two such maps in a row would therefore compare as
    // opening alike.
    int id = 0;
    for (const ObjectInfo& info : map.listObject) {
        const engine::GameObject& t = *loader.listObjectTmp[static_cast<std::size_t>(info.id - 1)]->gameObject();
        // Enemies count by tag, since they need not have an Obstacles component.
        const bool obstacle = t.GetComponent<Obstacles>() || t.CompareTag("Enemy") || t.CompareTag("Enemy2");
        // The strict comparison keeps the object listed first when two are equally near.
        if (obstacle && info.position.z < nearest) {
            nearest = info.position.z;
            id = info.id;
        }
    }
    return id;
}

TEST_F(ShippedCurveTest, EveryKindByLevelFifteenAndNoTwoLevelsInARowOpenAlike) {
    const LoadMap& loader = *world.LoadTemplate("MapLoader")->GetComponent<LoadMap>();
    for (std::size_t k = 0; k < loader.listObjectTmp.size(); ++k) {
        const engine::GameObject& t = *loader.listObjectTmp[k]->gameObject();
        // Only templates with an Obstacles component fall under the level limit; those that are
        // merely tagged as enemies are passed over.
        if (!t.GetComponent<Obstacles>()) continue;
        // The outer loop stops at the first map that holds the template. The template in slot 4
        // has id 5, and finding it in listDataMap[2] gives level 3. If it is on no normal map,
        // this stays -1 and fails the lower bound.
        int first = -1;
        for (std::size_t i = 0; i < loader.listDataMap.size() && first < 0; ++i) {
            for (const ObjectInfo& info : loader.listDataMap[i]->listObject) {
                if (info.id == static_cast<int>(k) + 1) first = static_cast<int>(i) + 1;
            }
        }
        EXPECT_GE(first, 1) << t.name << " is on no level";
        EXPECT_LE(first, 15) << t.name << " first appears on level " << first;
    }
    // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round to a huge
    // number for an empty list.
    for (std::size_t i = 0; i + 1 < loader.listDataMap.size(); ++i) {
        EXPECT_NE(FirstObstacle(*loader.listDataMap[i], loader), FirstObstacle(*loader.listDataMap[i + 1], loader))
            << "levels " << i + 1 << " and " << i + 2 << " open with the same obstacle";
    }
}

}  // namespace
