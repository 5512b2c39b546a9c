/*
 * Loads scene 1 from its own data for each test, then checks what a player would see: camera,
 * crowd, clock, pause state, badge, coin flight and end panels. The tests reach components through
 * the world, the static LevelDetail::instance and the static main camera, and they move the game
 * on with Step and RunFor before reading results. Preferences and the time scale are static as
 * well and outlive a test, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/scenes/scenes.h"
#include "app/varnok/game_script_host.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/application_lifecycle.h"
#include "engine/input/input_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/crowd/coin_flight.h"
#include "game/crowd/crowd_counter.h"
#include "game/crowd/movement.h"
#include "game/level/level_detail.h"
#include "game/level/time_check.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector2;

// What a player met in the shipped level scene, played through its own data.
class PlayedFaultsTest : public testing_support::TestWorld {
protected:
    // Preferences are closed before the scene loads, so the load does not start from what an
    // earlier test left open. The one Step gives the scene a first frame before the test body
    // looks at it.
    PlayedFaultsTest() {
        engine::PlayerPrefs::Close();
        varnok::RegisterScenes(world);
        world.LoadSceneImmediate(1);
        Step();
    }
    ~PlayedFaultsTest() override {
        engine::PlayerPrefs::Close();
        // The pause test drives this static value to 0. If it stopped half way, the next test
        // would start with frozen game time.
        engine::Time::timeScale = 1.0f;
    }

    Movement& leader() { return *world.Find("Player")->GetComponent<Movement>(); }
    // The remainder folds the angle into -180 to 180, so a slight lean to either side of zero
    // compares as close to zero: 359.8 degrees reads as -0.2, not as a full turn.
    static float Yaw(const engine::Transform& t) { return std::remainder(t.eulerAngles().y, 360.0f); }
};

TEST_F(PlayedFaultsTest, TheMainCameraIsTaggedSoFollowWidensItAndScriptsTapSceneObjects) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->name, "Main Camera");
    EXPECT_FLOAT_EQ(camera->fieldOfView, 100.0f);
    varnok::GameScriptHost host(world, [](const std::string&) { return false; });
    const auto point = host.TapPoint("Player");
    ASSERT_TRUE(point);
    // Both coordinates are fractions that must lie strictly between 0 and 1, so a point on the
    // very edge fails too.
    EXPECT_GT(point->x, 0.0f);
    EXPECT_LT(point->x, 1.0f);
    EXPECT_GT(point->y, 0.0f);
    EXPECT_LT(point->y, 1.0f);
    EXPECT_FALSE(Logged(engine::LogKind::Error, "Script: 'Player' is not on screen"));
}

TEST_F(PlayedFaultsTest, TheLeaderIsInItsOwnCrowdList) {
    const auto& crowd = leader().listAddPlayer;
    // An assertion, not an expectation, because front() on an empty list is undefined.
    ASSERT_FALSE(crowd.empty());
    EXPECT_EQ(crowd.front().get(), leader().gameObject());
}

TEST_F(PlayedFaultsTest, FiguresLeanThroughADragOfManyFramesAndStraightenAfter) {
    // A fresh install opens on the day's reward; the player closes it and plays.
    LevelDetail::instance->panelDaily->GetComponent<engine::Canvas>()->SetEnabled(false);
    leader().PlayGame();
    Step();
    engine::Transform* model = leader().transform()->GetChild(0);
    auto& input = world.GetSystem<engine::InputSystem>();
    // The finger goes down in a frame of its own, so the moves that follow are measured from a
    // touch that already exists.
    input.InjectTouch(1, Vector2(200, 700), true);
    Step();
    for (int frame = 1; frame <= 40; ++frame) {
        // The finger moves 3 units a frame, from x = 203 in frame 1 to 200 + 3 * 40 = 320 in frame
        // 40. The release below is at 320 too, so lifting the finger adds no further movement.
        input.InjectTouch(1, Vector2(200.0f + 3.0f * static_cast<float>(frame), 700), true);
        Step();
        // The first nine frames are left for the lean to build up. From the tenth on it has to
        // hold between 28 and 32 degrees in each frame, so a lean that flickers back fails.
        if (frame >= 10) {
            ASSERT_NEAR(Yaw(*model), 30.0f, 2.0f) << "frame " << frame << " of the drag";
        }
    }
    input.InjectTouch(1, Vector2(320, 700), false);
    RunFor(0.3f);
    EXPECT_NEAR(Yaw(*model), 0.0f, 0.5f);
}

TEST_F(PlayedFaultsTest, TheClockTruncatesItsSeconds) {
    TimeCheck* clock = world.FindObjectOfType<TimeCheck>();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(clock->timerText);
    while (engine::Time::time - clock->startTime < 2.6f) Step();
    // The loop above ends in the first frame at or past 2.6 s, where rounding would already show
    // 03 and truncation still shows 02. The text after the second colon depends on the exact frame
    // time, so it is left out.
    EXPECT_EQ(clock->timerText->text.substr(0, 6), "00:02:") << clock->timerText->text;
}

TEST_F(PlayedFaultsTest, ComingBackWithTheSettingsOpenKeepsTheGamePaused) {
    LevelDetail* level = LevelDetail::instance.get();
    ASSERT_NE(level, nullptr);
    auto& life = world.GetSystem<engine::ApplicationLifecycle>();
    level->PauseGame(true);
    ASSERT_TRUE(level->settingUI->activeSelf());
    life.Pause();
    life.Resume();
    Step();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    level->PauseGame(false);
    // The same pause and resume with the settings closed is the counterpart: time has to run at 1
    // here, which shows that the 0 above came from the open settings.
    life.Pause();
    life.Resume();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(PlayedFaultsTest, TheCrowdBadgeHangsBehindTheCrowdAndKeepsTheTrackAheadClear) {
    LevelDetail::instance->panelDaily->GetComponent<engine::Canvas>()->SetEnabled(false);
    leader().PlayGame();
    RunFor(1.0f);
    auto* counter = world.FindObjectOfType<CrowdCounter>();
    ASSERT_NE(counter, nullptr);
    engine::GameObject* badge = counter->transform()->GetChild(0)->gameObject();
    ASSERT_TRUE(badge->activeInHierarchy());
    // The label is compared with the live crowd size, not with a fixed number, because the crowd
    // may change during the second of running.
    EXPECT_EQ(counter->label->text, std::to_string(counter->CrowdSize()));
    const engine::UiRect rect = badge->GetComponent<engine::RectTransform>()->screenBounds();
    const engine::Vector3 feet = engine::Camera::main()->WorldToScreenPoint(leader().transform()->position());
    // Screen y runs up: the whole badge lies below the leader's feet, over track already run.
    EXPECT_LT(rect.max.y, feet.y);
    EXPECT_GT(rect.min.y, 0.0f);
    // The feet must fall between the badge's left and right edges. This allows a badge that is not
    // exactly centred on the leader.
    EXPECT_LT(rect.min.x, feet.x);
    EXPECT_GT(rect.max.x, feet.x);
}

TEST_F(PlayedFaultsTest, APickedUpCoinFliesToTheCoinCounterAndIsGone) {
    CoinFlight* flight = leader().coinFlight.get();
    ASSERT_NE(flight, nullptr);
    // The flight object may already have children, so the new coin is looked up at the index equal
    // to the old count.
    const int before = flight->transform()->childCount();
    const engine::Vector3 from = leader().transform()->position() + engine::Vector3(0.0f, 0.5f, 4.0f);
    // Taken before the frames run, while the camera still stands where it was at the launch.
    const engine::Vector3 start = engine::Camera::main()->WorldToScreenPoint(from);
    flight->Launch(from);
    flight->Launch(leader().transform()->position() - engine::Vector3(0.0f, 0.0f, 40.0f));  // behind the view
    // Two launches add one child: the point 40 units behind the leader must not produce a coin.
    ASSERT_EQ(flight->transform()->childCount(), before + 1);
    engine::GameObject* coin = flight->transform()->GetChild(before)->gameObject();
    EXPECT_TRUE(coin->activeInHierarchy());
    // The reference turns false when the object is destroyed, while the raw pointer would dangle.
    // The raw pointer is therefore used no later than half way through the flight.
    const engine::Ref<engine::GameObject> flying(coin);
    RunFor(flight->seconds * 0.5f);
    const engine::Vector2 middle = coin->GetComponent<engine::RectTransform>()->screenBounds().center();
    // Together with the first half this runs 0.05 s past the flight's full length, enough for the
    // landing and the removal to happen.
    RunFor(flight->seconds * 0.5f + 0.05f);
    EXPECT_FALSE(flying) << "the coin is gone once it has landed";
    const engine::Vector2 counter = flight->target->screenBounds().center();
    EXPECT_GT(middle.y, start.y) << "on its way up the screen";
    EXPECT_LT(glm::distance(middle, counter), glm::distance(Vector2(start.x, start.y), counter));
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(flight->target->transform()->localScale().x, 1.0f) << "the counter's swell settles";
}

TEST_F(PlayedFaultsTest, TheEndPanelsCoverTheBossBarAndTheirVideoButtonsSayWhatTheyPay) {
    engine::GameObject* boss = world.Instantiate(*world.LoadTemplate("Defender"));
    ASSERT_NE(boss, nullptr);
    const auto* bar = boss->GetComponentInChildren<engine::Canvas>();
    const auto* levelCanvas = world.Find("Canvas")->GetComponent<engine::Canvas>();
    ASSERT_TRUE(bar && levelCanvas);
    // Canvases draw in ascending order: the bar first, the panels over it.
    EXPECT_LT(bar->sortingOrder, levelCanvas->sortingOrder);
    // A rewarded video on either panel pays 300 coins, and says so.
    LevelDetail* level = LevelDetail::instance.get();
    for (const auto& button : {level->btnAdsNext, level->btnAdsRetry}) {
        ASSERT_TRUE(button);
        const auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(label, nullptr) << button->gameObject()->name;
        EXPECT_EQ(label->text, "+300 Video") << button->gameObject()->name;
    }
}

}  // namespace
