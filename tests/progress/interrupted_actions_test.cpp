// Every player action that changes several stored values, cut short at each
// write its store makes: by a kill (the files copied just before the write
// reaches them, which is what a killed process leaves, since what it wrote
// before sits in the kernel) and by a full disk (that write and every later
// one refused). After a kill the store holds all of the action or none of
// it; after a full disk it holds none, the player sees what they saw before
// the action, and one notice says that the game could not save.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/device/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "game/crowd/die.h"
#include "game/crowd/movement.h"
#include "game/level/level_detail.h"
#include "game/level/retry_button.h"
#include "game/progress/button_shop.h"
#include "game/progress/button_upgrade.h"
#include "game/progress/open_chest.h"
#include "sdk/daily_rewards/daily_rewards_interface.h"
#include "sdk/vela_ads/vela_ads.h"
#include "services/ads/vela_advertisement.h"
#include "tests/prefs/fault_vfs.h"
#include "tests/prefs/prefs_test_support.h"
#include "tests/progress/progress_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// The tests compare this text with the popup label by equality, so it has to match the game's
// wording to the letter.
const char* const kNotSaved = "Could not save the game. Free some storage space and try again.";

// Every key with its kind and value, one text per key.
using Contents = std::map<std::string, std::string>;

// Flattens a store's entries into a map so that two snapshots compare with ==. Stored strings get
// the prefix "text ", so a key that turns from the number 5 into the string "5" counts as changed
// ("5" against "text 5").
Contents Read(const std::vector<engine::PrefsEntry>& entries) {
    Contents out;
    for (const engine::PrefsEntry& entry : entries) {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The branches are picked at compile time because std::to_string does not accept a
                // monostate or a string; a plain if would not compile for those kinds.
                if constexpr (std::is_same_v<T, std::monostate>) {
                    out[entry.key] = "none";
                } else if constexpr (std::is_same_v<T, std::string>) {
                    out[entry.key] = "text " + value;
                } else {
                    out[entry.key] = std::to_string(value);
                }
            },
            entry.value);
    }
    return out;
}

// Names the differences for a failure message: first the keys that are new or hold another value,
// then those that vanished. From {coin=1000, level=1} to {coin=900} it gives "coin=900 level gone
// ".
std::string Changed(const Contents& from, const Contents& to) {
    std::string out;
    for (const auto& [key, value] : to) {
        auto before = from.find(key);
        if (before == from.end() || before->second != value) out += key + "=" + value + " ";
    }
    for (const auto& [key, value] : from) {
        if (!to.count(key)) out += key + " gone ";
    }
    return out.empty() ? "nothing" : out;
}

// Action's callbacks take the fixture while the fixture derives from a template over Action, so
// one of the two has to be declared ahead. A reference to an incomplete type is enough in a
// std::function signature.
class InterruptedActionTest;

// One row of the table at the end of the file. Begin uses store and prepare, which may both be
// empty; the tests call act and shows without a check, so each row must supply them.
struct Action {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores, as GoogleTest demands.
    const char* name;
    // What the store holds before the level loads.
    std::function<void(GameData&)> store;
    // What leads up to the action once the level runs (no write of it counts).
    std::function<void(InterruptedActionTest&)> prepare;
    // Has to run until the last write of the action is done, including the wait for a video to
    // end, because the tests watch the writes during this call alone.
    std::function<void(InterruptedActionTest&)> act;
    // What the player sees of what the action changes.
    std::function<std::string(InterruptedActionTest&)> shows;
};

// GoogleTest finds this through the argument's namespace and prints the action's name for the
// parameter instead of the bytes of the struct.
void PrintTo(const Action& action, std::ostream* os) { *os << action.name; }

// The helpers are public, and the base's protected ones are lifted with using, because the lambdas
// in the table are not members and could not call them otherwise.
class InterruptedActionTest : public ProgressFixture, public ::testing::WithParamInterface<Action> {
protected:
    InterruptedActionTest() {
        // The reachability and the video settings let a video load at once, play for 0.2 seconds
        // and end as watched, so the 0.6 seconds that the video actions run for cover it from
        // click to reward.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
        sdk::VelaAds::Configure(nlohmann::json{{"initLatency", 0}, {"loadLatency", 0}, {"seconds", 0.2},
                                               {"outcome", "finished"}, {"fill", true}});
        // Moves the game from the base fixture's in-memory store to a file, which can be copied
        // and whose writes can be refused. The members are built before this body runs, so vfs is
        // in place by now.
        PlayerPrefs::Open(file);
    }
    // The override is static state that outlives the fixture, so it is cleared for the tests that
    // follow.
    ~InterruptedActionTest() override { engine::Application::SetInternetReachability(std::nullopt); }

    // Brings the game to the moment just before the action. The advertisement component is added
    // after each load, and the 0.3 seconds give it time to start before prepare or act asks for a
    // video. The full-disk test runs this once per try.
    void Begin() {
        Load(GetParam().store);
        world.CreateGameObject("Vela")->AddComponent<VelaAdvertisement>();
        RunFor(0.3f);
        if (GetParam().prepare) GetParam().prepare(*this);
    }

public:
    using ProgressFixture::RunFor;
    using ProgressFixture::Shown;
    using ProgressFixture::Step;
    using ProgressFixture::TextOf;

    // Looked up on each call, since Begin loads the level again and a reference kept from an
    // earlier try would point at the old scene.
    LevelDetail& level() { return *LevelDetail::instance; }
    // Reads both coin labels, so a refused action that put back one and left the other changed is
    // noticed.
    std::string Coins() { return TextOf(level().txtCoinInGame) + "/" + TextOf(level().txtCoinShop); }
    std::string Keys() {
        int shown = 0;
        for (const auto& key : level().listKey) shown += Shown(key) ? 1 : 0;
        return std::to_string(shown) + " keys";
    }
    ButtonUpgrade& Upgrade(const char* name) { return *At<ButtonUpgrade>(std::string("Canvas/upgradeUI/Upgrades/") + name); }
    ButtonShop& Item(int id) {
        return *level().listBtnItem.at(static_cast<std::size_t>(id))->gameObject()->GetComponent<ButtonShop>();
    }
    OpenChest& room() { return *At<OpenChest>("Canvas/chestUI"); }
    sdk::DailyRewardsInterface& calendar() { return *level().panelDaily->GetComponent<sdk::DailyRewardsInterface>(); }
    static void Click(engine::GameObject& object) { object.GetComponent<engine::Button>()->onClick.Invoke(); }
    // Joins the labels with the damage and heal that the leader itself carries, so a refused
    // purchase that had already strengthened the leader gives a different text.
    std::string UpgradeShows(const char* name) {
        ButtonUpgrade& b = Upgrade(name);
        Die* leader = level().Player ? level().Player->gameObject()->GetComponent<Die>() : nullptr;
        return Coins() + " " + TextOf(b.txtDescrip) + " " + TextOf(b.txtPrice) + " damage " + TextOf(level().txtDame) +
               " heal " + TextOf(level().txtHeal) + " leader " + (leader ? std::to_string(leader->dame) + "/" +
                                                                             std::to_string(leader->heal)
                                                                       : "none");
    }

protected:
    // The order of these three members matters: file is built from dir, and vfs from file.
    prefs_testing::TempDir dir;
    std::string file = dir.File("prefs.db");
    // Before the store is opened: it sees the files opened after it.
    prefs_testing::FaultVfs vfs{file};
};

// Takes one copy of the store per write while the action runs, then opens each copy as the next
// start of the game would and compares it with the snapshots from before and after the action.
TEST_P(InterruptedActionTest, AKillAtAnyWriteLeavesAllOfTheActionOrNone) {
    Begin();
    const Contents before = Read(PlayerPrefs::Entries());
    std::vector<std::string> kills;
    // Runs ahead of write n, so the copy holds what the earlier writes left. The -wal file goes
    // along when there is one, because SQLite keeps committed changes there until a checkpoint
    // moves them into the main file.
    vfs.beforeWrite = [&](int n) {
        const std::string copy = dir.File("kill-" + std::to_string(n));
        fs::copy_file(file, copy);
        if (fs::exists(file + "-wal")) fs::copy_file(file + "-wal", copy + "-wal");
        kills.push_back(copy);
    };
    GetParam().act(*this);
    // Cleared before the hook's captured locals go out of scope, and so that closing the store
    // below adds no more copies.
    vfs.beforeWrite = nullptr;
    const Contents after = Read(PlayerPrefs::Entries());
    // With equal snapshots each untouched copy would pass and the loop below would prove nothing;
    // the same goes for an empty list of copies.
    ASSERT_NE(after, before) << "the action stores something";
    ASSERT_FALSE(kills.empty());
    RecordProperty("writePoints", static_cast<int>(kills.size()));
    for (const std::string& copy : kills) {
        SCOPED_TRACE(copy);
        const Contents left = Read(engine::PrefsStore::Open(copy)->Entries());
        EXPECT_TRUE(left == before || left == after)
            << "a kill left half of it: " << Changed(before, left) << "instead of " << Changed(before, after);
    }
    // And the store the game goes on with holds all of it.
    PlayerPrefs::Close();
    // The store was closed first, so this reads what reached the file and not what the running
    // game holds in memory.
    EXPECT_EQ(Read(engine::PrefsStore::Open(file)->Entries()), after);
}

// Repeats the action with the disk filling one write later each time, until it goes through. If an
// action needs three writes, the tries with full at 1, 2 and 3 are refused and the fourth ends the
// loop, leaving refused at 3.
TEST_P(InterruptedActionTest, AFullDiskAtAnyWriteStoresNoneOfItAndThePlayerIsTold) {
    int refused = 0;
    for (int full = 1;; ++full) {
        SCOPED_TRACE("the disk fills at write " + std::to_string(full));
        // Ends the test for an action that never changes the store, which would otherwise loop
        // forever.
        ASSERT_LT(full, 200) << "the action never fits";
        // Each try starts from a fresh store and level.
        PlayerPrefs::DeleteAll();
        Begin();
        const Contents before = Read(PlayerPrefs::Entries());
        const std::string shown = GetParam().shows(*this);
        // The count includes the writes of the setup, so the limit is relative to it: after 40
        // writes, full = 3 makes write 43 the first one refused.
        vfs.fullFrom = vfs.writes() + full;
        GetParam().act(*this);
        // Zero lifts the limit. The next try needs the room to clear the store and set up the
        // level again.
        vfs.fullFrom = 0;
        // A changed store means that the action went through, which is the end of the search; the
        // player must not be told otherwise. Another text in the popup is allowed.
        if (Read(PlayerPrefs::Entries()) != before) {
            EXPECT_FALSE(Shown(level().popupUI) && TextOf(level().txtNoti) == kNotSaved) << "no notice once it fits";
            break;
        }
        ++refused;
        EXPECT_EQ(GetParam().shows(*this), shown);
        EXPECT_TRUE(Shown(level().popupUI));
        EXPECT_EQ(TextOf(level().txtNoti), kNotSaved);
    }
    // Guards against a run in which the very first try went through and no refusal was checked.
    EXPECT_GE(refused, 1);
    RecordProperty("fullDiskPoints", refused);
}

// A suite of its own, because GoogleTest does not let TEST_F and TEST_P share one. It has no
// Action, so its test calls Load and not Begin, which reads the parameter.
class UnstoredWinTest : public InterruptedActionTest {};

// A win whose payout could not be stored leaves the level where it was:
// Next, with room again, does not advance it without its coins.
TEST_F(UnstoredWinTest, NextDoesNotAdvanceTheLevelWithoutItsPayout) {
    Load();
    level().noADS = true;
    vfs.fullFrom = vfs.writes() + 1;
    level().ShowWin();
    // Room returns before Next is pressed, so a level that stays at 0 is due to the refused payout
    // and not to a second refused write.
    vfs.fullFrom = 0;
    EXPECT_EQ(TextOf(level().txtNoti), kNotSaved);
    EXPECT_TRUE(Shown(level().nextUI)) << "the player goes on";
    // The next button appears about a second after the win.
    RunFor(1.1f);
    level().btnNext->GetComponent<RetryButton>()->NextLevel();
    Step(2);
    EXPECT_EQ(data().GetLevel(), 0);
    EXPECT_EQ(data().GetCoin(), 0);
}

// Rows give name, store, prepare, act and shows in that order; the lambda at the end turns the
// name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Actions, InterruptedActionTest,
    ::testing::Values(
        Action{"DamageUpgrade", [](GameData& d) { d.SetCoin(1000); }, nullptr,
               [](InterruptedActionTest& game) { InterruptedActionTest::Click(*game.Upgrade("btnDamage").gameObject()); },
               [](InterruptedActionTest& game) { return game.UpgradeShows("btnDamage"); }},
        Action{"CoinUpgrade", [](GameData& d) { d.SetCoin(1000); }, nullptr,
               [](InterruptedActionTest& game) { InterruptedActionTest::Click(*game.Upgrade("btnCoin").gameObject()); },
               [](InterruptedActionTest& game) { return game.UpgradeShows("btnCoin"); }},
        Action{"DamageUpgradePaidByVideo", [](GameData& d) { d.SetCoin(0); },
               [](InterruptedActionTest& game) { game.Upgrade("btnDamage").CheckPrice(); },
               [](InterruptedActionTest& game) {
                   // With 0 coins and a price of 100 the refresh in prepare has put the video
                   // offer on this button, so the click starts a video instead of paying.
                   InterruptedActionTest::Click(*game.Upgrade("btnDamage").gameObject());
                   game.RunFor(0.6f);
               },
               [](InterruptedActionTest& game) { return game.UpgradeShows("btnDamage"); }},
        Action{"SkinPurchase", [](GameData& d) { d.SetCoin(500); },
               [](InterruptedActionTest& game) {
                   game.level().shopUI->SetActive(true);
                   game.Step(2);
               },
               [](InterruptedActionTest& game) { InterruptedActionTest::Click(*game.Item(4).gameObject()); },
               [](InterruptedActionTest& game) {
                   ButtonShop& item = game.Item(4);
                   // Item 0 is read as well, so a refused purchase that had already taken the wear
                   // from it shows up.
                   return game.Coins() + (item.isBuy ? " owned" : " not owned") + (item.isChoose ? " worn" : " not worn") +
                          (InterruptedActionTest::Shown(item.objPrice) ? " priced" : " unpriced") +
                          (game.Item(0).isChoose ? " 0 worn" : "");
               }},
        Action{"ChestOpening", [](GameData& d) { d.SetKey(3); },
               [](InterruptedActionTest& game) {
                   game.level().ShowWinUI();
                   game.Step(2);
               },
               [](InterruptedActionTest& game) { InterruptedActionTest::Click(*game.room().listChest.at(0)->gameObject()); },
               [](InterruptedActionTest& game) {
                   Chest& chest = *game.room().listChest.at(0);
                   return game.Coins() + " " + game.Keys() + (chest.isOpen ? " open " : " closed ") + InterruptedActionTest::TextOf(chest.txtCoin);
               }},
        Action{"ChestKeysByVideo", [](GameData& d) { d.SetKey(3); },
               [](InterruptedActionTest& game) {
                   game.level().ShowWinUI();
                   game.Step(2);
                   // Spends the three stored keys and lets the chests finish, so those writes are
                   // over before the video for new keys is measured.
                   for (int i = 0; i < 3; ++i) InterruptedActionTest::Click(*game.room().listChest.at(static_cast<std::size_t>(i))->gameObject());
                   game.RunFor(2.0f);
               },
               [](InterruptedActionTest& game) {
                   game.room().btnAdsKey->onClick.Invoke();
                   game.RunFor(0.6f);
               },
               [](InterruptedActionTest& game) {
                   return game.Keys() + (game.room().videoWatched() ? " watched" : " not watched") +
                          (InterruptedActionTest::Shown(engine::Ref<engine::GameObject>(game.room().btnAdsKey->gameObject()))
                               ? " offered" : " not offered");
               }},
        Action{"DailyClaim", nullptr, nullptr,
               [](InterruptedActionTest& game) { game.calendar().btnClaim->onClick.Invoke(); },
               [](InterruptedActionTest& game) {
                   // Gives the calendar a frame to refresh its state and label; both readings,
                   // before and after the action, are taken this way.
                   game.Step();
                   return game.Coins() + (game.calendar().readyToClaim ? " ready " : " claimed ") + InterruptedActionTest::TextOf(game.calendar().txtTimeDue);
               }},
        Action{"WinPayoutAndNextLevel", nullptr, nullptr, [](InterruptedActionTest& game) { game.level().ShowWin(); },
               [](InterruptedActionTest& game) { return game.Coins(); }},
        Action{"ShopVideoCoins", nullptr,
               [](InterruptedActionTest& game) {
                   game.level().shopUI->SetActive(true);
                   game.Step(2);
               },
               [](InterruptedActionTest& game) {
                   game.level().btnAdsShop->onClick.Invoke();
                   game.RunFor(0.6f);
               },
               [](InterruptedActionTest& game) { return game.Coins(); }}),
    [](const ::testing::TestParamInfo<Action>& param) { return param.param.name; });

}  // namespace
