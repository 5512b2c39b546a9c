/*
 * Checks how GameData keeps the player's values in the preferences store, through a scene that
 * holds nothing but that component. Most tests plant keys in the store or call setters, load the
 * scene, and then compare the getters with what PlayerPrefs itself holds. Planting must come
 * before the load, because loading is when first-run values are filled in and stored values are
 * repaired. One table of keys, getters and setters drives the checks that cover the int values.
 */
#include "store/game_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "tests/support/test_world.h"

using engine::PlayerPrefs;

namespace {

// One row ties a key to its accessors through member pointers, so a loop can call them on
// whichever GameData is current.
struct IntValue {
    const char* key;
    int firstRun;
    int (GameData::*get)() const;
    void (GameData::*set)(int);
};

// Every int value with its first-run value; "skin" has none and reads 0.
const IntValue kIntValues[] = {
    {"coin", 0, &GameData::GetCoin, &GameData::SetCoin},
    {"damage", 1, &GameData::GetDamage, &GameData::SetDamage},
    {"heal", 1, &GameData::GetHeal, &GameData::SetHeal},
    {"level", 0, &GameData::GetLevel, &GameData::SetLevel},
    {"levelChoose", 1, &GameData::GetLevelChoose, &GameData::SetLevelChoose},
    {"levelDamage", 1, &GameData::GetLevelDamage, &GameData::SetLevelDamage},
    {"levelHeal", 1, &GameData::GetLevelHeal, &GameData::SetLevelHeal},
    {"levelCoin", 1, &GameData::GetLevelCoin, &GameData::SetLevelCoin},
    {"priceDamage", 100, &GameData::GetPriceDamage, &GameData::SetPriceDamage},
    {"priceCoin", 100, &GameData::GetPriceCoin, &GameData::SetPriceCoin},
    {"priceHeal", 100, &GameData::GetPriceHeal, &GameData::SetPriceHeal},
    {"skin", 0, &GameData::GetSkin, &GameData::SetSkin},
    {"vibrate", 1, &GameData::GetVibrate, &GameData::SetVibrate},
    {"timePlay", 0, &GameData::GetTimePlay, &GameData::SetTimePlay},
    {"key", 0, &GameData::GetKey, &GameData::SetKey},
};

// Sorted because the tests compare it directly with PlayerPrefs::Keys(). "skin" and "timeReward"
// are left out: a fresh install does not write them.
std::vector<std::string> FirstRunKeys() {
    std::vector<std::string> keys{"coin",      "damage",    "heal",        "level",     "levelChoose", "levelDamage",
                                  "levelHeal", "levelCoin", "priceDamage", "priceCoin", "priceHeal",   "sound",
                                  "music",     "vibrate",   "timePlay",    "key",       "Item0",       "_FirstTime"};
    std::sort(keys.begin(), keys.end());
    return keys;
}

class GameDataTest : public testing_support::TestWorld {
protected:
    // Scene 1 is built in code, so no data file takes part. The store is closed before the first
    // load and again after the test, so that values do not pass between tests.
    GameDataTest() {
        PlayerPrefs::Close();
        world.RegisterScene(1, {"level", [](engine::World& w) {
                                    w.CreateGameObject("GameData")->AddComponent<GameData>();
                                }});
    }
    ~GameDataTest() override { PlayerPrefs::Close(); }

    // Loads at once, without a Step. The result belongs to the scene and must not be used after
    // another load; it is null if no instance was set.
    GameData* LoadLevel() {
        world.LoadSceneImmediate(1);
        return GameData::instance.get();
    }
};

TEST_F(GameDataTest, CountsOutOfRangeAreClampedAndWrittenBackAndANonNumberIsLeftAlone) {
    // Marks the store as already run; otherwise the first-run fill would apply to the values
    // planted below.
    PlayerPrefs::SetInt("_FirstTime", 0);
    PlayerPrefs::SetInt("coin", INT_MIN);
    PlayerPrefs::SetInt("level", -1);
    // The only value here above its range: 7 comes down to 3, while the others are raised to their
    // lower bound.
    PlayerPrefs::SetInt("key", 7);
    PlayerPrefs::SetInt("levelChoose", -5);
    // The control case: a value in range stays 4.
    PlayerPrefs::SetInt("heal", 4);
    PlayerPrefs::SetString("damage", "lots");
    GameData* data = LoadLevel();
    EXPECT_EQ(data->GetCoin(), 0);
    EXPECT_EQ(data->GetLevel(), 0);
    EXPECT_EQ(data->GetKey(), 3);
    EXPECT_EQ(data->GetLevelChoose(), 1);
    EXPECT_EQ(data->GetHeal(), 4);
    for (const char* line : {"Game data: the stored \"coin\" -2147483648 is out of range; it is stored as 0",
                             "Game data: the stored \"level\" -1 is out of range; it is stored as 0",
                             "Game data: the stored \"key\" 7 is out of range; it is stored as 3",
                             "Game data: the stored \"levelChoose\" -5 is out of range; it is stored as 1"}) {
        EXPECT_EQ(LogCount(engine::LogKind::Warning, line), 1) << line;
    }
    // Not a number: read as the default with one line, and kept until the game writes it.
    EXPECT_EQ(data->GetDamage(), 0);
    // Reading 0 must not overwrite the text in the store.
    EXPECT_EQ(PlayerPrefs::GetString("damage"), "lots");
    EXPECT_EQ(LogCount(engine::LogKind::Warning,
                       "Preferences store: \"damage\" holds the text \"lots\", not a whole number; it is read as 0"),
              1);

    // Written back: the next load finds nothing to repair.
    world.LoadSceneImmediate(1);
    // The log still holds the first load's line, so a count of 1 means the second load added none.
    EXPECT_EQ(LogCount(engine::LogKind::Warning, "Game data: the stored \"coin\" -2147483648 is out of range; it is stored as 0"), 1);
    EXPECT_EQ(GameData::instance->GetCoin(), 0);
}

}  // namespace

// The exact key list catches a missing key as well as an extra one; the table then checks the
// values.
TEST_F(GameDataTest, FreshInstallGetsExactlyTheFirstRunValues) {
    GameData* data = LoadLevel();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data, engine::FindObjectOfType<GameData>());

    EXPECT_EQ(PlayerPrefs::Keys(), FirstRunKeys());
    for (const IntValue& v : kIntValues) {
        SCOPED_TRACE(v.key);
        EXPECT_EQ((data->*v.get)(), v.firstRun);
        // Values without a first-run entry stay absent.
        const bool written = std::string(v.key) != "skin";
        // The fallback of -1 tells an absent key from a stored 0, which the getter alone cannot
        // do.
        EXPECT_EQ(PlayerPrefs::GetInt(v.key, -1), written ? v.firstRun : -1);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Item0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("_FirstTime", -1), 0);
    // The volumes are stored as floats.
    EXPECT_EQ(data->GetSound(), 1.0f);
    EXPECT_EQ(data->GetMusic(), 0.0f);
    // Looks at the stored type itself. The loop would pass if a key were absent, but the key list
    // above already requires both.
    for (const engine::PrefsEntry& entry : PlayerPrefs::Entries()) {
        if (entry.key == "sound" || entry.key == "music") {
            EXPECT_TRUE(std::holds_alternative<float>(entry.value)) << entry.key;
        }
    }
    // Music starts at 0, which an absent key would also read as, so its presence is checked apart.
    EXPECT_TRUE(PlayerPrefs::HasKey("music"));
    EXPECT_EQ(data->GetTimeReward(), "");
}

// Zero is a real choice, such as sound off or vibration off, and must not be mistaken for a value
// never set.
TEST_F(GameDataTest, LoadingTheLevelAgainKeepsStoredValuesEvenZeros) {
    GameData* first = LoadLevel();
    first->SetDamage(0);
    first->SetLevelChoose(0);
    first->SetPriceCoin(250);
    first->SetSound(0.0f);
    first->SetMusic(0.5f);
    first->SetVibrate(0);
    // The Ref turns false once its object is destroyed. The raw pointer stays as it was and
    // afterwards serves only for comparing addresses.
    engine::Ref<GameData> old = first;

    // Unlike LoadSceneImmediate, this load is carried out by the Step that follows.
    world.LoadScene(1);
    Step();
    GameData* second = GameData::instance.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(old);

    EXPECT_EQ(second->GetDamage(), 0);
    // Except a picked level of 0, which names no map: it is repaired, with one line.
    EXPECT_EQ(second->GetLevelChoose(), 1);
    EXPECT_EQ(LogCount(engine::LogKind::Warning, "Game data: the stored \"levelChoose\" 0 is out of range; it is stored as 1"), 1);
    EXPECT_EQ(second->GetPriceCoin(), 250);
    EXPECT_EQ(second->GetSound(), 0.0f);
    EXPECT_EQ(second->GetMusic(), 0.5f);
    EXPECT_EQ(second->GetVibrate(), 0);
    EXPECT_EQ(second->GetHeal(), 1);
}

// With the mark present and nothing else stored, getters fall back to 0 and loading writes
// nothing. That includes "levelChoose": a stored 0 is raised to 1, but an absent one is left
// absent.
TEST_F(GameDataTest, AStoreMarkedAsRunBeforeIsNotFilledInAgain) {
    PlayerPrefs::SetInt("_FirstTime", 0);
    GameData* data = LoadLevel();

    EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"_FirstTime"});
    for (const IntValue& v : kIntValues) EXPECT_EQ((data->*v.get)(), 0) << v.key;
    EXPECT_EQ(data->GetSound(), 0.0f);
    EXPECT_EQ(data->GetMusic(), 0.0f);
    EXPECT_EQ(data->GetTimeReward(), "");
}

// Every value is distinct and all are written before any is read, so a setter that wrote another's
// key would show up. Counting from 1000 in table order, "coin" gets 1000, "skin" 1011 and "key"
// 1014. The last is far above the 3 that loading allows, so this also shows that setters do not
// clamp.
TEST_F(GameDataTest, EverySetterWritesItsOwnKeyOnly) {
    GameData* data = LoadLevel();
    int value = 1000;
    std::map<std::string, int> written;
    for (const IntValue& v : kIntValues) {
        written[v.key] = value;
        (data->*v.set)(value++);
    }
    data->SetSound(0.25f);
    data->SetMusic(0.5f);
    // The daily-reward claim writes this; the chosen skin must survive it.
    data->SetTimeReward("2024-05-01 10:00:00");

    // The count restarts and must walk the table in the same order as the writes.
    value = 1000;
    for (const IntValue& v : kIntValues) {
        SCOPED_TRACE(v.key);
        EXPECT_EQ(PlayerPrefs::GetInt(v.key), value);
        EXPECT_EQ((data->*v.get)(), value++);
    }
    EXPECT_EQ(PlayerPrefs::GetFloat("sound"), 0.25f);
    EXPECT_EQ(data->GetSound(), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("music"), 0.5f);
    EXPECT_EQ(data->GetMusic(), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("timeReward"), "2024-05-01 10:00:00");
    EXPECT_EQ(data->GetTimeReward(), "2024-05-01 10:00:00");
    ASSERT_TRUE(written.contains("skin"));
    EXPECT_EQ(data->GetSkin(), written["skin"]);
}

// The keys set directly through PlayerPrefs are not among the first-run ones, so any that outlived
// the reset would break the key list below.
TEST_F(GameDataTest, ResetErasesEveryStoredKeyAndTheReloadWritesOnlyTheFirstRunValues) {
    GameData* data = LoadLevel();
    data->SetCoin(500);
    data->SetSkin(2);
    data->SetTimeReward("2024-05-01");
    PlayerPrefs::SetInt("Item2", 1);
    PlayerPrefs::SetInt("CURRENTDATA", 3);
    PlayerPrefs::SetString("LastDayPlay", "2024-05-01");
    PlayerPrefs::SetInt("countInDay", 4);
    PlayerPrefs::SetString("MY_REWARD_KEY", "claimed");

    data->Reset();
    // The scene reload that Reset asks for happens here; until then the old component is still the
    // current one.
    Step();

    ASSERT_TRUE(GameData::instance);
    EXPECT_NE(GameData::instance.get(), data);
    EXPECT_EQ(PlayerPrefs::Keys(), FirstRunKeys());
    EXPECT_EQ(GameData::instance->GetCoin(), 0);
    EXPECT_EQ(GameData::instance->GetSkin(), 0);
}

// Destruction is completed by the Step, after which the static instance must not point at the dead
// component.
TEST_F(GameDataTest, InstanceIsClearedWhenTheComponentIsDestroyed) {
    GameData* data = LoadLevel();
    engine::Destroy(data->gameObject());
    Step();
    EXPECT_FALSE(GameData::instance);
}
