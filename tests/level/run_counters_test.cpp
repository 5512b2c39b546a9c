/*
 * Checks what a replay, a repeated scene load and a return from the background do to the run's
 * state: the key count, the TimePlay counters and the time scale. The tests load the level through
 * the fixture, set the singletons' fields by hand, and then call the game's own entry points.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/crowd/movement.h"
#include "tests/level/level_fixture.h"

using engine::LogKind;
using engine::Time;

namespace {

using RunCountersTest = LevelFixture;

// Handed to Load to give the level a leader, whose hasKey the replay test sets.
void WithLeader(LevelDetail& level) {
    level.Player = engine::World::Current().CreateGameObject("Player")->AddComponent<Movement>();
}

TEST_F(RunCountersTest, ReplayGivesBackOnlyAKeyPickedUpInThisLevel) {
    Load(WithLeader);
    // Two keys are stored and one of them counts as picked up in this level, so a replay must
    // leave 2 - 1 = 1.
    GameData::instance->SetKey(2);
    LevelDetail::instance->Player->hasKey = true;
    Time::timeScale = 0.0f;
    LevelDetail::instance->Replay();
    // The time scale is back before any frame runs, while the reload is checked after a step.
    EXPECT_EQ(Time::timeScale, 1.0f);
    Step();
    EXPECT_EQ(GameData::instance->GetKey(), 1);
    EXPECT_EQ(world.sceneLoadCount(), 2);

    // The new load's leader has picked nothing up.
    LevelDetail::instance->Replay();
    Step();
    EXPECT_EQ(GameData::instance->GetKey(), 1);
}

TEST_F(RunCountersTest, CountersSurviveLoadsInOneInstance) {
    Load();
    TimePlay* first = TimePlay::instance.get();
    first->timeClickShop = 3;
    first->isClickLevel = true;
    Load();
    Step();
    // The second load must keep the first object rather than replace it, or its counters would be
    // lost.
    EXPECT_EQ(TimePlay::instance.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<TimePlay>().size(), 1u);
    EXPECT_EQ(first->timeClickShop, 3);
    EXPECT_TRUE(first->isClickLevel);
}

TEST_F(RunCountersTest, ComingBackShowsTheAppOpenAdOnlyWhenNoAdIsUp) {
    Load();
    TimePlay* run = TimePlay::instance.get();
    Time::timeScale = 0.0f;
    // With an ad already up, coming back restores time but must not log a second one.
    run->showAds = true;
    run->OnApplicationPause(true);
    run->OnApplicationPause(false);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Logged(LogKind::Info, "show ads"));

    run->showAds = false;
    run->OnApplicationPause(false);
    EXPECT_EQ(LogCount(LogKind::Info, "show ads"), 1);
}

}  // namespace
