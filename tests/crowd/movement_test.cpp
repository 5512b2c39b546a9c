/*
 * Follows the leader through a run: starting, recruiting groups, collecting coins, hitting
 * obstacles and winning. Some tests let the world run and rely on the forward speed to bring the
 * leader to objects placed ahead; others call the trigger handlers directly to control who touches
 * what and in which order. Results are read from the leader's crowd list, the store, the panels
 * and the animator. A last test loads a map and checks that its groups wait.
 */
#include "game/crowd/movement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "game/content/load_map.h"
#include "game/crowd/attached_body.h"
#include "tests/crowd/crowd_fixture.h"

using engine::Vector3;

namespace {

class MovementTest : public CrowdFixture {
protected:
    // Counts the entries that still refer to a figure; emptied references in the list are skipped.
    int CrowdSize() const {
        return static_cast<int>(std::count_if(leader_->listAddPlayer.begin(), leader_->listAddPlayer.end(),
                                              [](const auto& f) { return static_cast<bool>(f); }));
    }
    // Counts how often one figure is listed, so a double entry shows up as 2.
    int Count(const engine::GameObject* figure) const {
        return static_cast<int>(std::count(leader_->listAddPlayer.begin(), leader_->listAddPlayer.end(), figure));
    }
};

TEST_F(MovementTest, RunRecruitsAGroupPicksCoinsAndEndsOnAnEnemy) {
    BuildLevel();
    engine::GameObject* group = Place("Group4", Vector3(0, 0, 6));
    engine::GameObject* coin = Place("Coin", Vector3(0, 0, 12));
    Place("Wall", Vector3(0, 0, 20));
    ASSERT_TRUE(group && coin);
    const int coinsBefore = data().GetCoin();

    leader().PlayGame();
    EXPECT_TRUE(leader().movingToTarget);
    EXPECT_EQ(LeaderAnimator()->GetInteger("Character"), 1);
    // One second is about ten units, past the group at z = 6 but short of the coin at 12. The
    // crowd is then the leader plus four.
    RunFor(1.0f);
    EXPECT_EQ(CrowdSize(), 5);
    EXPECT_EQ(group->transform()->parent(), leader().transform());
    EXPECT_TRUE(group->GetComponent<AttachedBody>()->isAdd);
    for (const auto& figure : group->GetComponent<AttachedBody>()->underMePPl) {
        EXPECT_EQ(figure->tag(), "IndividualPlayer");
    }

    // Now about 16 units in, beyond the coin and still before the wall at z = 20.
    RunFor(0.6f);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(data().GetCoin(), coinsBefore + 1);

    // Enough time to reach the wall, which stops the run short of z = 20.
    RunFor(1.5f);
    EXPECT_FALSE(leader().movingToTarget);
    EXPECT_LT(leader().transform()->position().z, 20.0f);
    EXPECT_TRUE(retryUi->activeSelf());
    EXPECT_FALSE(inGameUi->activeSelf());
    EXPECT_FALSE(LeaderAnimator()->gameObject()->activeSelf());
    EXPECT_EQ(Count(leader().gameObject()), 0);
    // The wall spans the whole group: the members that ran into it fell with the leader.
    EXPECT_EQ(CrowdSize(), 0);
}

TEST_F(MovementTest, ForwardRunIsTenUnitsASecondOfGameTime) {
    BuildLevel();
    leader().PlayGame();
    RunFor(2.0f);
    // Two seconds at ten units make 20. The tolerance of 0.25 equals 0.025 seconds of running,
    // which leaves room for frame timing.
    EXPECT_NEAR(leader().transform()->position().z, 20.0f, 0.25f);
    leader().Stop();
    RunFor(1.0f);
    // The same position a second later shows that Stop really halts the run.
    EXPECT_NEAR(leader().transform()->position().z, 20.0f, 0.25f);
    EXPECT_EQ(LeaderAnimator()->GetInteger("Character"), 0);
}

TEST_F(MovementTest, AGroupIsAddedOnceWhoeverTouchesIt) {
    BuildLevel();
    engine::GameObject* first = Place("Group2", Vector3(0, 0, 20));
    engine::GameObject* second = Place("Group3", Vector3(0, 0, 30));
    Step();
    auto* firstBox = first->GetComponent<engine::BoxCollider>();
    auto* secondBox = second->GetComponent<engine::BoxCollider>();

    // The leader and an already joined group touch the second group in the same step.
    leader().OnTriggerEnter(*firstBox);
    leader().OnTriggerEnter(*secondBox);
    first->GetComponent<AttachedBody>()->OnTriggerEnter(*secondBox);
    // Touching a joined group again re-parents and re-dresses it only.
    leader().OnTriggerEnter(*firstBox);
    second->GetComponent<AttachedBody>()->OnTriggerEnter(*firstBox);

    // The leader, two figures and three figures make six. If the second touch on the second group
    // added its figures again, the total would be nine.
    EXPECT_EQ(CrowdSize(), 1 + 2 + 3);
    for (const auto& figure : second->GetComponent<AttachedBody>()->underMePPl) EXPECT_EQ(Count(figure.get()), 1);
    EXPECT_EQ(second->transform()->parent(), leader().transform());
}

TEST_F(MovementTest, RecruitsRunEvenWhileTheLeaderStands) {
    BuildLevel();
    engine::GameObject* first = Place("Group2", Vector3(0, 0, 20));
    engine::GameObject* second = Place("Group2", Vector3(0, 0, 30));
    Step();
    // PlayGame is not called, so the leader stands. The second group is recruited through the
    // first, and its figures must still get the running value 1.
    leader().OnTriggerEnter(*first->GetComponent<engine::BoxCollider>());
    first->GetComponent<AttachedBody>()->OnTriggerEnter(*second->GetComponent<engine::BoxCollider>());
    Step();
    for (const auto& figure : second->GetComponent<AttachedBody>()->underMePPl) {
        EXPECT_EQ(figure->GetComponentInChildren<engine::Animator>()->GetInteger("Character"), 1);
    }
    EXPECT_FALSE(leader().movingToTarget);
}

TEST_F(MovementTest, AnEmptiedGroupRecruitsNoMore) {
    BuildLevel();
    engine::GameObject* group = Place("Group2", Vector3(0, 0, 20));
    Step();
    auto* body = group->GetComponent<AttachedBody>();
    // This is a copy of the list, so figures[1] stays valid to read even if RemovePlayer changes
    // the group's own list.
    const auto figures = body->underMePPl;
    body->RemovePlayer(figures[0].get());
    EXPECT_TRUE(group->GetComponent<engine::BoxCollider>()->enabled());
    body->RemovePlayer(figures[1].get());
    // The collider goes off with the last figure and not before, so a group with one figure left
    // can still recruit.
    EXPECT_FALSE(group->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(MovementTest, ObstacleTagsDecideTheModelAndTheKey) {
    struct Case {
        const char* obstacle;
        bool modelShown;
        int keysAfter;
    };
    // A wall hides the model and costs a key, from 2 to 1; a barrel leaves the model visible and
    // the keys at 2.
    const Case cases[] = {{"Wall", false, 1}, {"Barrel", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obstacle);
        // Rebuilt for each case, so that the fallen leader and the open retry panel of the first
        // do not carry over.
        BuildLevel();
        data().SetKey(2);
        leader().hasKey = true;
        Place(c.obstacle, Vector3(0, 0, 5));
        leader().PlayGame();
        RunFor(1.0f);
        EXPECT_FALSE(leader().movingToTarget);
        EXPECT_TRUE(retryUi->activeSelf());
        EXPECT_EQ(LeaderAnimator()->gameObject()->activeSelf(), c.modelShown);
        // keysAfter also gives the expected flag: hasKey stays true only where the store still
        // holds 2.
        EXPECT_EQ(leader().hasKey, c.keysAfter == 2);
        EXPECT_EQ(data().GetKey(), c.keysAfter);
    }
}

TEST_F(MovementTest, SecondPlayOfTheRunOpensTheRatingPromptLater) {
    BuildLevel();
    TimePlay::instance->time = 2;
    Place("Pillar", Vector3(0, 0, 3));
    leader().PlayGame();
    RunFor(0.3f);
    ASSERT_FALSE(leader().movingToTarget);
    EXPECT_FALSE(level().rateUI->activeSelf());
    // The prompt must still be closed 1.0 second after the start and open by 1.2, so it follows
    // the fall with a delay.
    RunFor(0.7f);
    EXPECT_FALSE(level().rateUI->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(level().rateUI->activeSelf());
}

TEST_F(MovementTest, EachCoinEffectIsRecycledASecondAfterItsPickupAlsoWhilePaused) {
    BuildLevel();
    // Without a pool for the effect, each pickup makes a copy and recycling destroys it.
    const auto before = world.FindObjectsOfType<engine::ParticleSystem>().size();
    auto Effects = [&] { return static_cast<int>(world.FindObjectsOfType<engine::ParticleSystem>().size() - before); };
    engine::GameObject* a = Place("Coin", Vector3(0, 0, 10));
    engine::GameObject* b = Place("Coin", Vector3(1, 0, 10));
    Step();
    leader().OnTriggerEnter(*a->GetComponent<engine::BoxCollider>());
    RunFor(0.5f);
    leader().OnTriggerEnter(*b->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(Effects(), 2);
    engine::Time::timeScale = 0.0f;
    // Time is paused, yet the timers go on. The first effect is now 1.1 seconds old and gone; the
    // second is 0.6 and still there. Another 0.5 seconds brings the second to 1.1.
    RunFor(0.6f);
    EXPECT_EQ(Effects(), 1);
    RunFor(0.5f);
    EXPECT_EQ(Effects(), 0);
    // The scale is static and would stay at zero for whatever runs next.
    engine::Time::timeScale = 1.0f;
}

TEST_F(MovementTest, PlayAfterTheFinishLineLeavesTheLeaderStanding) {
    BuildLevel();
    // The castle fight flag is set before PlayGame, which must then leave the leader in place.
    level().isSpawnDeffender = true;
    leader().PlayGame();
    RunFor(0.5f);
    EXPECT_FALSE(leader().movingToTarget);
    EXPECT_NEAR(leader().transform()->position().z, 0.0f, 1e-4f);
}

TEST_F(MovementTest, WinPaysTheBonusAndShowsTheNextPanel) {
    BuildLevel();
    // BuildLevel does not fill this panel, so the test supplies one.
    leader().nextUi = world.CreateGameObject("nextUI");
    leader().bonusValue = 50;
    // Compared as a difference, so the coins already in the store do not matter.
    const int before = data().GetCoin();
    leader().Win();
    EXPECT_EQ(data().GetCoin(), before + 50);
    EXPECT_TRUE(leader().nextUi->activeSelf());
    EXPECT_FALSE(inGameUi->activeSelf());
}

}  // namespace

namespace {

class PlacedTrackTest : public CrowdFixture {};

TEST_F(PlacedTrackTest, GroupsPlacedByTheMapStayIdleUntilTheCrowdArrives) {
    BuildLevel();
    LoadMap* loader = world.Instantiate(*world.LoadTemplate("MapLoader"))->GetComponent<LoadMap>();
    loader->LoadDataMap(0, loader->listDataMap);
    RunFor(0.5f);
    int idle = 0;
    // The run is not started, so after half a second none of the map's groups may count as added.
    for (engine::GameObject* group : world.FindGameObjectsWithTag("Player")) {
        EXPECT_FALSE(group->GetComponent<AttachedBody>()->isAdd) << group->name << " at " << group->transform()->position().z;
        ++idle;
    }
    // Guards against an empty search, in which case the loop above would check nothing and still
    // pass.
    EXPECT_GE(idle, 2);
}

}  // namespace
