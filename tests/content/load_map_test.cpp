/*
 * Checks how a level picks its map, places the map's objects and passes the map's values to the
 * level controller. Most cases adjust the fixture's map lists, call BuildLevel with a stored
 * level, a picked level and a flag that says which of them counts, and then read the container's
 * children, LevelDetail and the log. Changes to the lists must come before BuildLevel, because the
 * loader receives its copy while the scene is being built. The last case goes the other way and
 * records laid-out objects into a map.
 */
#include "game/content/load_map.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/serialize/type_registry.h"
#include "game/content/register_content_types.h"
#include "store/game_data.h"
#include "game/level/level_detail.h"
#include "store/time_play.h"
#include "tests/support/test_world.h"

using engine::Vector3;

namespace {

// The heal and enemy values follow from the id, so a test can tell which map was handed over: id 4
// gives heal 40 and 5 enemies.
std::shared_ptr<const Map> MakeMap(int id, bool bonus, std::vector<ObjectInfo> objects = {}) {
    auto map = std::make_shared<Map>();
    map->ID = id;
    map->isBonusLevel = bonus;
    map->healDef = id * 10;
    map->numEnemy = id + 1;
    map->listObject = std::move(objects);
    return map;
}

class LoadMapTest : public testing_support::TestWorld {
protected:
    LoadMapTest() {
        // The preferences are reached through static calls and can outlive the world, so they are
        // closed here and again in the destructor to keep one case's levels out of the next.
        engine::PlayerPrefs::Close();
        engine::TypeRegistry registry;
        RegisterContentTypes(registry);
        // First-run values are written once, so the levels set below stick.
        world.CreateGameObject("FirstRun")->AddComponent<GameData>();
        // Template numbers deliberately disagree with list positions, so a
        // lookup by number would pick the wrong one.
        for (int k = 0; k < 3; ++k) {
            engine::GameObject* t = world.CreateTemplate("Obstacle" + std::to_string(k + 1));
            // Obstacle1 carries ID 3, Obstacle2 carries 2 and Obstacle3 carries 1.
            t->AddComponent<ObjectID>()->ID = 3 - k;
            templates.push_back(t->GetComponent<ObjectID>());
        }
        // A normal map's id is its list index plus one. Bonus ids start at 100, so the two kinds
        // cannot be confused.
        for (int i = 0; i < 12; ++i) normal.push_back(MakeMap(i + 1, false));
        for (int i = 0; i < 3; ++i) bonus.push_back(MakeMap(100 + i, true));
    }
    ~LoadMapTest() override { engine::PlayerPrefs::Close(); }

    // A level scene with the loader, the store and the controller; the loader
    // is created last yet must start first.
    LoadMap* BuildLevel(int storedLevel, int picked, bool clickLevel) {
        // The three settings are captured by value because the world keeps this function after
        // BuildLevel returns, when references to its parameters would be dangling. The fixture's
        // own members are reached through this.
        world.RegisterScene(1, {"level", [&, storedLevel, picked, clickLevel](engine::World& w) {
                                    auto* data = w.CreateGameObject("GameData")->AddComponent<GameData>();
                                    data->SetLevel(storedLevel);
                                    data->SetLevelChoose(picked);
                                    // The instance left by an earlier BuildLevel in the same case
                                    // is used again if it is still there, so the flag is set on it
                                    // every time.
                                    TimePlay* play = TimePlay::instance.get();
                                    if (!play) play = w.CreateGameObject("TimePlay")->AddComponent<TimePlay>();
                                    play->isClickLevel = clickLevel;
                                    w.CreateGameObject("LevelDetail")->AddComponent<LevelDetail>();
                                    // Assigned anew on each build, so the tests look at the
                                    // current level's container and not at that of the scene
                                    // before.
                                    container = w.CreateGameObject("ObjectMap");
                                    auto* loader = w.CreateGameObject("LoadMap")->AddComponent<LoadMap>();
                                    loader->ObjectMap = container;
                                    for (ObjectID* t : templates) loader->listObjectTmp.emplace_back(t);
                                    loader->listDataMap = normal;
                                    loader->listDataMapBonus = bonus;
                                }});
        world.LoadSceneImmediate(1);
        // The tests read the placed objects and the controller right after this, so the loader
        // must have done its work by the end of this one step.
        Step();
        return world.FindObjectOfType<LoadMap>();
    }

    std::vector<ObjectID*> templates;
    std::vector<engine::AssetPtr<Map>> normal;
    std::vector<engine::AssetPtr<Map>> bonus;
    engine::Ref<engine::GameObject> container;
};

TEST_F(LoadMapTest, PicksTheMapForTheStoredOrPickedLevel) {
    struct Case {
        // The stored level counts from 0 and the picked one from 1. Stored 4 is index 4, the map
        // with id 5, while picked 6 is index 5, the map with id 6.
        int stored;
        int picked;
        bool clickLevel;
        int normalIndex;  // -1: a bonus map
    };
    // Stored levels 5 and 10 lead to a bonus map and 0 does not. With the click flag set the
    // picked level decides alone, so stored 5 with picked 6 is a normal map.
    const Case cases[] = {
        {0, 1, false, 0}, {4, 1, false, 4},  {5, 1, false, -1}, {6, 1, false, 6},
        {9, 1, false, 9}, {10, 1, false, -1}, {5, 6, true, 5},   {0, 6, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", picked " + std::to_string(c.picked));
        BuildLevel(c.stored, c.picked, c.clickLevel);
        LevelDetail* level = LevelDetail::instance.get();
        ASSERT_NE(level, nullptr);
        if (c.normalIndex >= 0) {
            EXPECT_EQ(level->idLV, c.normalIndex + 1);
            EXPECT_FALSE(level->bonusLevel);
        } else {
            // Which of the three bonus maps is played is left open, so just the range of their
            // ids, 100 to 102, is checked.
            EXPECT_GE(level->idLV, 100);
            EXPECT_LT(level->idLV, 103);
            EXPECT_TRUE(level->bonusLevel);
        }
        EXPECT_EQ(level->healDef, level->idLV * 10);
        EXPECT_EQ(level->numEnemy, level->idLV + 1);
    }
}

TEST_F(LoadMapTest, PlacesCopiesByListPositionWithWorldPlacement) {
    // Template number 3 means the third entry of the list, Obstacle3, whose own ID is 1. A lookup
    // by ID would have placed Obstacle1 here.
    normal[0] = MakeMap(1, false, {{3, Vector3(1, 0, 20), Vector3(0, 90, 0)}, {1, Vector3(-2, 0, 40), Vector3(0)}});
    BuildLevel(0, 1, false);
    ASSERT_TRUE(container);
    ASSERT_EQ(container->transform()->childCount(), 2);
    engine::Transform* first = container->transform()->GetChild(0);
    EXPECT_EQ(first->gameObject()->name, "Obstacle3");
    EXPECT_EQ(first->gameObject()->GetComponent<ObjectID>()->ID, 1);
    EXPECT_NEAR(first->position().z, 20.0f, 1e-4f);
    EXPECT_NEAR(first->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(container->transform()->GetChild(1)->gameObject()->name, "Obstacle1");
}

TEST_F(LoadMapTest, EmptyMapStillHandsOverItsValues) {
    // Stored level 3 is index 3, the map with id 4 and heal 40. It has no objects, yet its values
    // must still reach the controller.
    LoadMap* loader = BuildLevel(3, 1, false);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(container->transform()->childCount(), 0);
    EXPECT_EQ(LevelDetail::instance->idLV, 4);
    EXPECT_EQ(LevelDetail::instance->healDef, 40);
}

TEST_F(LoadMapTest, AuthoringLayoutReplacesTheTrackAndLeavesTheControllerAlone) {
    // This map has id 8 and is marked as a bonus, so if the second load touched the controller,
    // both checks at the end would notice.
    normal[7] = MakeMap(8, true, {{2, Vector3(0, 0, 5), Vector3(0)}});
    normal[0] = MakeMap(1, false, {{1, Vector3(0), Vector3(0)}, {1, Vector3(0, 0, 3), Vector3(0)}});
    LoadMap* loader = BuildLevel(0, 1, false);
    ASSERT_EQ(container->transform()->childCount(), 2);
    // Here ID is an index into the normal maps, so 7 selects the map with id 8.
    loader->ID = 7;
    loader->LoadDataMap();
    // The children are counted after a step, by which time the two copies of the first layout must
    // be gone and the new one in place.
    Step();
    ASSERT_EQ(container->transform()->childCount(), 1);
    EXPECT_EQ(container->transform()->GetChild(0)->gameObject()->name, "Obstacle2");
    EXPECT_EQ(LevelDetail::instance->idLV, 1);
    EXPECT_FALSE(LevelDetail::instance->bonusLevel);
}

TEST_F(LoadMapTest, BadMapIndexOrTemplateNumberIsLoggedAndSkipped) {
    // Four maps are enough for all the builds below, and that count appears in the messages they
    // look for.
    normal.resize(4);
    // With three templates the valid numbers are 1 to 3. 9 is too high and 0 too low, so both are
    // passed over and the third object is still placed.
    normal[2] = MakeMap(3, false, {{9, Vector3(0), Vector3(0)}, {0, Vector3(0), Vector3(0)}, {2, Vector3(0), Vector3(0)}});
    BuildLevel(2, 1, false);
    EXPECT_EQ(container->transform()->childCount(), 1);
    EXPECT_TRUE(Logged(engine::LogKind::Error, "[LoadMap] Map 3 places template 9, which the template list does not hold"));

    // A picked level below 1 in the store is repaired before the map is picked.
    BuildLevel(0, 0, true);
    EXPECT_EQ(LevelDetail::instance->idLV, 1);
    // The repaired value is written back to the store, not just used for this level.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelChoose"), 1);
    EXPECT_TRUE(Logged(engine::LogKind::Warning, "Game data: the stored \"levelChoose\" 0 is out of range; it is stored as 1"));

    // The ends of the 32-bit range: nothing wraps into a valid index.
    normal[1] = MakeMap(2, false, {{INT_MIN, Vector3(0), Vector3(0)}, {INT_MAX, Vector3(0), Vector3(0)}});
    // A template number is one more than its list index, and taking one from INT_MIN does not fit
    // in an int. The range therefore has to be tested before the subtraction.
    BuildLevel(1, 1, false);
    EXPECT_EQ(container->transform()->childCount(), 0);
    EXPECT_TRUE(Logged(engine::LogKind::Error, "[LoadMap] Map 2 places template -2147483648, which the template list does not hold"));
    // The stored level is set back to 0 before the loader reads it, so map 1 is played and the
    // loader has no bad index to report.
    BuildLevel(INT_MIN, INT_MIN, false);
    EXPECT_EQ(LevelDetail::instance->idLV, 1);
    EXPECT_TRUE(Logged(engine::LogKind::Warning, "Game data: the stored \"level\" -2147483648 is out of range; it is stored as 0"));
    EXPECT_FALSE(Logged(engine::LogKind::Error, "[LoadMap] No map -2147483648 among 4 maps; the track stays empty"));

    // A map that did not load is played as the next one that did, round the end of the list.
    normal[3] = nullptr;
    // Two objects make this map recognisable by its child count. Index 3 is null, and the one
    // after it wraps round to 0.
    normal[0] = MakeMap(1, false, {{1, Vector3(0), Vector3(0)}, {1, Vector3(0, 0, 5), Vector3(0)}});
    BuildLevel(3, 1, false);
    EXPECT_EQ(container->transform()->childCount(), 2);
    EXPECT_TRUE(Logged(engine::LogKind::Error, "[LoadMap] Map 3 of 4 could not be loaded; map 0 is played in its place"));
}

TEST_F(LoadMapTest, ObjectsHeapedAtOneSpotOrPastTheCapAreSkippedWithOneLineEach) {
    // 50,000 copies inside one unit cube, a ninth object in the next cube up
    // the track (spots are bounded by whole units), then the cube's own limit
    // again just below zero.
    std::vector<ObjectInfo> heap(50000, ObjectInfo{1, Vector3(0.2f, 0.0f, 30.7f), Vector3(0)});
    // Spots are unit cubes: z 30.7 lies in the cube from 30 to 31, while 31.0 already begins the
    // next one and is placed.
    heap.push_back({1, Vector3(0.2f, 0.0f, 31.0f), Vector3(0)});
    // These ten share the cube just below zero on all three axes, with z running from -0.01 to
    // -0.10. Eight are placed and two are not.
    for (int i = 0; i < 10; ++i) heap.push_back({2, Vector3(-0.5f, -0.1f, -0.01f * (i + 1)), Vector3(0)});
    normal[0] = MakeMap(1, false, heap);
    BuildLevel(0, 1, false);
    // Of the 50,000 copies 49,992 are dropped, and two more from the cube below zero make the
    // 49,994 in the message.
    EXPECT_EQ(container->transform()->childCount(), 8 + 1 + 8);
    EXPECT_TRUE(Logged(engine::LogKind::Error,
                       "[LoadMap] Map 1 heaps 49994 more objects on spots already holding 8; they are not placed"));

    std::vector<ObjectInfo> row;
    // Two units between neighbours give each object a cube of its own, so the cap on the total is
    // the only limit at work. The template numbers run 1, 2, 3 and round again.
    for (int i = 0; i < 20000; ++i) row.push_back({1 + i % 3, Vector3(0, 0, 2.0f * i), Vector3(0)});
    normal[1] = MakeMap(2, false, row);
    BuildLevel(1, 1, false);
    // Has to hold before child 499 is fetched. That is the last one kept, at z 2 * 499 = 998.
    ASSERT_EQ(container->transform()->childCount(), static_cast<int>(LoadMap::kMaxMapObjects));
    EXPECT_NEAR(container->transform()->GetChild(499)->position().z, 998.0f, 1e-3f) << "the first ones, in order";
    EXPECT_TRUE(Logged(engine::LogKind::Error, "[LoadMap] Map 2 places 20000 objects; only the first 500 are placed"));
    // Counts the loader's lines from both builds: one for the heap and one for the cap, however
    // many objects were dropped.
    EXPECT_EQ(std::count_if(log().lines.begin(), log().lines.end(),
                            [](const auto& line) { return line.text.starts_with("[LoadMap]"); }),
              2);
}

// With 12 maps, level 13 onwards goes round maps 3 to 12 again; bonus levels stay bonus levels.
TEST_F(LoadMapTest, LevelsPastTheLastMapGoRoundTheLastTenAgain) {
    struct Case {
        int stored;
        int picked;
        bool clickLevel;
        int idLV;
    };
    // Past the end the index is 2 + (level - 12) % 10, with the level counted from 0. Stored 12
    // gives index 2, id 3; stored 34 gives 2 + 22 % 10 = 4, id 5. A picked 25 is level 24 and
    // gives 2 + 12 % 10 = 4, id 5 again.
    const Case cases[] = {{11, 1, false, 12}, {12, 1, false, 3}, {13, 1, false, 4}, {21, 1, false, 12},
                          {22, 1, false, 3},  {34, 1, false, 5}, {0, 13, true, 3},  {0, 25, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", picked " + std::to_string(c.picked));
        BuildLevel(c.stored, c.picked, c.clickLevel);
        EXPECT_EQ(LevelDetail::instance->idLV, c.idLV);
        EXPECT_FALSE(LevelDetail::instance->bonusLevel);
    }
    // Level 25 is also past the last map, but the bonus rule is applied before the wrapping.
    BuildLevel(25, 1, false);
    EXPECT_TRUE(LevelDetail::instance->bonusLevel);
}

TEST_F(LoadMapTest, RecordingAppendsLaidOutObjects) {
    engine::GameObject* holder = world.CreateGameObject("Layout");
    std::vector<engine::Ref<ObjectID>> laidOut;
    for (int i = 0; i < 2; ++i) {
        // The copies keep their template's ID, 3 for the first and 2 for the second. Recording
        // stores that ID, whereas loading reads the number as a list position.
        engine::GameObject* copy = world.Instantiate(*templates[i]->gameObject(), holder->transform());
        copy->transform()->SetPosition(Vector3(static_cast<float>(i), 0, 10.0f * static_cast<float>(i)));
        copy->transform()->SetLocalEulerAngles(Vector3(0, 45, 0));
        laidOut.emplace_back(copy->GetComponent<ObjectID>());
    }
    Map map;
    map.InitDataMap(4, 200, 3, laidOut, true);
    // The second call replaces the id, heal, enemy count and bonus flag but adds to the object
    // list, so two calls with two objects each leave four.
    map.InitDataMap(5, 300, 4, laidOut, false);
    EXPECT_EQ(map.ID, 5);
    EXPECT_EQ(map.healDef, 300);
    EXPECT_FALSE(map.isBonusLevel);
    ASSERT_EQ(map.listObject.size(), 4u);
    EXPECT_EQ(map.listObject[0].id, 3);
    EXPECT_EQ(map.listObject[3].id, 2);
    // Entry 3 is the second copy from the second call, laid out at z 10 with a turn of 45 degrees.
    // The holder was never moved, so local and world values agree.
    EXPECT_NEAR(map.listObject[3].position.z, 10.0f, 1e-4f);
    EXPECT_NEAR(map.listObject[3].rotation.y, 45.0f, 1e-3f);
}

}  // namespace
