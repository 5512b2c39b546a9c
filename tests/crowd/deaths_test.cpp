/*
 * Plays out how figures and the leader are hit, fall, are counted and win, in a level built afresh
 * by BuildLevel or BuildBonus. One of those must run first, since leader() and data() dereference
 * objects made there. Members hang under the leader and are also entered in listAddPlayer, so a
 * test can check both the object and the crowd list. Some tests call Die directly; others place
 * obstacles ahead on z, start the run with PlayGame and let RunFor carry the leader into them, so
 * distances and run times belong together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/assets.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/crowd/crowd_counter.h"
#include "game/crowd/die.h"
#include "game/crowd/fade_obstacle.h"
#include "game/crowd/hit_road.h"
#include "game/crowd/runobject.h"
#include "game/level/level_detail.h"
#include "tests/crowd/crowd_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class DeathsTest : public CrowdFixture {
protected:
    // A figure from the shipped template, joined to the leader's crowd at a local spot.
    GameObject* Member(const Vector3& local) {
        // Parented first and placed afterwards, so the spot is relative to the leader and the
        // figure is carried along as he runs.
        GameObject* member = world.Instantiate(*world.LoadTemplate("Figure"), leader().transform());
        member->SetTag("IndividualPlayer");
        member->transform()->SetLocalPosition(local);
        // Hanging under the leader does not enter a figure in the list that InCrowd searches, so
        // it is added here by hand.
        leader().listAddPlayer.emplace_back(member);
        return member;
    }
    bool InCrowd(GameObject* figure) const {
        // Goes through leader_ because leader() is not const and cannot be called from this const
        // method.
        const auto& list = leader_->listAddPlayer;
        return std::find(list.begin(), list.end(), figure) != list.end();
    }
    Die& LeaderDie() { return *leader().gameObject()->GetComponent<Die>(); }
};

TEST_F(DeathsTest, AFourthKeyKeepsTheStoreAtThreeAndStillMarksTheLeader) {
    BuildLevel();
    // The store starts full. Picking up the key must still remove it from the track and set
    // hasKey, while the count stays at 3.
    data().SetKey(3);
    GameObject* key = Place("Key", Vector3(0, 0, 3));
    leader().PlayGame();
    RunFor(0.6f);
    EXPECT_FALSE(key->activeSelf());
    EXPECT_EQ(data().GetKey(), 3);
    EXPECT_TRUE(leader().hasKey);
}

TEST_F(DeathsTest, ALeaderWithHealThreeFallsOnTheThirdCastleHit) {
    BuildLevel();
    // Each hit takes one: 3 goes to 2, then 1, and the third hit reaches 0 and ends the run.
    LeaderDie().heal = 3;
    LeaderDie().Death();
    LeaderDie().Death();
    EXPECT_FALSE(retryUi->activeSelf());
    EXPECT_TRUE(LeaderAnimator()->gameObject()->activeSelf());
    EXPECT_TRUE(InCrowd(leader().gameObject()));
    LeaderDie().Death();
    EXPECT_TRUE(retryUi->activeSelf());
    EXPECT_FALSE(inGameUi->activeSelf());
    EXPECT_FALSE(LeaderAnimator()->gameObject()->activeSelf());
    EXPECT_FALSE(InCrowd(leader().gameObject()));
    // Hits after the fall change nothing more.
    LeaderDie().Death();
    // The counter goes on falling after the leader is down: four hits from 3 give -1. Code that
    // reads heal must therefore not expect it to stop at 0.
    EXPECT_EQ(LeaderDie().heal, -1);
}

TEST_F(DeathsTest, AMemberRunningIntoAWallDiesAndTheLeaderRunsOn) {
    BuildLevel();
    GameObject* left = Member(Vector3(-1.5f, 0, 0.8f));
    // At x 1.5 this member clears the wall's edge at -1, as does the leader at x 0, so only one
    // figure can be lost.
    GameObject* right = Member(Vector3(1.5f, 0, 0.8f));
    Place("Wall", Vector3(-2.5f, 0, 6));  // spans x -4..-1: only the left member meets it
    leader().PlayGame();
    RunFor(0.8f);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(InCrowd(left));
    EXPECT_TRUE(right->activeSelf());
    EXPECT_TRUE(leader().movingToTarget);
    EXPECT_FALSE(retryUi->activeSelf());
    // Exactly one line means the wall struck once, not again in later steps while the figure
    // overlapped it.
    EXPECT_EQ(LogCount(engine::LogKind::Info, "enemy"), 1);
}

TEST_F(DeathsTest, TheLeaderFallingOnAWallVibratesOnlyWithVibrationSwitchedOn) {
    for (const int vibrate : {1, 0}) {
        SCOPED_TRACE(vibrate ? "switched on" : "switched off");
        // The level is built again for each pass, so the second one does not start from the lost
        // run of the first.
        BuildLevel();
        data().SetVibrate(vibrate);
        // Counted before the run so that only lines from this pass are compared. The setting
        // doubles as the expected number: 1 gives one new line, 0 gives none.
        const int before = LogCount(engine::LogKind::Info, "vibrate");
        // Centred on the leader's path. The wall is 3 wide, so it spans x -1.5..1.5 here and he
        // cannot miss it.
        Place("Wall", Vector3(0, 0, 4));
        leader().PlayGame();
        RunFor(0.8f);
        ASSERT_TRUE(retryUi->activeSelf()) << "the run is lost";
        EXPECT_EQ(LogCount(engine::LogKind::Info, "vibrate") - before, vibrate);
    }
}

TEST_F(DeathsTest, ARunningObstacleKnocksOutAMemberThenFallsAndTouchesNothingMore) {
    BuildLevel();
    // One unit ahead of the leader on the same line, so the barrel meets this member before it
    // could reach him.
    GameObject* first = Member(Vector3(0, 0, 1.0f));
    GameObject* barrel = Place("Barrel", Vector3(0, 0, 5));
    auto* runner = barrel->AddComponent<runobject>();
    barrel->AddComponent<engine::Rigidbody>()->isKinematic = true;
    leader().PlayGame();
    RunFor(0.5f);
    // Both the flag and the collider are switched off by the first hit, which is what lets the
    // leader pass the same barrel unharmed.
    EXPECT_FALSE(runner->canCollide);
    EXPECT_FALSE(barrel->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->GetComponent<engine::BoxCollider>(), nullptr) << "the figure's physics is stripped";
    EXPECT_FALSE(InCrowd(first));
    EXPECT_FALSE(retryUi->activeSelf()) << "the leader behind it is not touched";
}

TEST_F(DeathsTest, TheCrowdCounterCountsTheLeaderAndEveryFigureStillStanding) {
    BuildLevel();
    auto* counter = world.CreateGameObject("Counter")->AddComponent<CrowdCounter>();
    counter->leader = leader_;
    // The leader counts himself, so an empty crowd has size 1.
    EXPECT_EQ(counter->CrowdSize(), 1);
    GameObject* first = Member(Vector3(-0.6f, 0, 1.0f));
    Member(Vector3(0.6f, 0, 1.0f));
    EXPECT_EQ(counter->CrowdSize(), 3);
    first->GetComponent<Die>()->Death();
    RunFor(0.2f);
    EXPECT_EQ(counter->CrowdSize(), 2);
    LeaderDie().Death();
    // Three figures less the fallen member and the fallen leader leave one. The count comes from
    // who still stands, not from the leader being present.
    EXPECT_EQ(counter->CrowdSize(), 1) << "the fallen leader no longer counts";
}

TEST_F(DeathsTest, AnObstacleTurnsSeeThroughForTheLeaderOnlyAndARoadMarkFadesAway) {
    BuildLevel();
    // The arch is 8 wide around x 0 and covers -4..4, so this member at 2.5 passes through it too.
    // That is what tells the leader-only fade apart from the marks, which both leave.
    GameObject* member = Member(Vector3(2.5f, 0, 1.0f));
    GameObject* arch = world.CreateGameObject("Arch");
    arch->transform()->SetPosition(Vector3(0, 0, 4));
    auto* volume = arch->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = Vector3(8, 2, 1);
    auto* fade = arch->AddComponent<FadeObstacle>();
    auto* renderer = world.CreateGameObject("Mesh")->AddComponent<engine::MeshRenderer>();
    // Two material slots, so the later check shows that the fade replaces every slot and not just
    // the first.
    renderer->materials.assign(2, engine::Materials::Get("ObstacleRed"));
    fade->mesh.emplace_back(renderer);
    // Only the name is set; the check below expects the renderer to end up with the shared
    // material found under that name.
    fade->fadeMaterial.name = "Marker";
    auto* road = arch->AddComponent<HitRoad>();
    GameObject* mark = world.LoadTemplate("RoadMark");
    ASSERT_NE(mark, nullptr);
    road->hitObject = mark->GetComponent<engine::SpriteRenderer>();
    leader().PlayGame();
    RunFor(0.6f);
    EXPECT_EQ(LogCount(engine::LogKind::Info, "=====> Player     MainPlayer"), 1) << "the member does not count";
    ASSERT_EQ(renderer->materials.size(), 2u);
    for (const auto& material : renderer->materials) EXPECT_EQ(material, engine::Materials::Get("Marker"));
    // Leader and member each leave a black mark lying flat, gone after three seconds.
    std::vector<engine::SpriteRenderer*> marks = world.FindObjectsOfType<engine::SpriteRenderer>();
    // Exactly two also shows that the RoadMark template itself is not found among the scene's
    // renderers.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->transform()->eulerAngles().x, 90.0f);
    EXPECT_LT(marks[0]->color().a, 1.0f);
    EXPECT_EQ(marks[0]->color().r, 0.0f);
    RunFor(3.1f);
    EXPECT_TRUE(world.FindObjectsOfType<engine::SpriteRenderer>().empty());
    EXPECT_TRUE(member->activeSelf());
}

// A level controller that counts the victories the finish line asks for.
class CountingLevel : public LevelDetail {
public:
    int wins = 0;
    // Counts the call and then runs the real victory, so the level behaves as usual and a test can
    // still tell how often it was asked for.
    void ReachBonusFinish() override {
        ++wins;
        LevelDetail::ReachBonusFinish();
    }
};

class BonusFinishTest : public DeathsTest {
protected:
    // A bonus level: the controller counts its victories, the hero's spot lies 12 ahead.
    CountingLevel& BuildBonus() {
        world.RegisterScene(1, {"bonus", [this](engine::World& w) {
                                w.CreateGameObject("GameData")->AddComponent<GameData>();
                                // Made only when no instance exists yet, so a TimePlay that is
                                // already there is kept and not doubled.
                                if (!TimePlay::instance) w.CreateGameObject("TimePlay")->AddComponent<TimePlay>();
                                auto* detail = w.CreateGameObject("Level")->AddComponent<CountingLevel>();
                                detail->bonusLevel = true;
                                detail->combatTransform = w.CreateGameObject("Combat")->transform();
                                detail->posWin = w.CreateGameObject("posWin");
                                detail->posWin->transform()->SetPosition(Vector3(0, 0, 12));
                                GameObject* player = w.Instantiate(*w.LoadTemplate("Player"));
                                leader_ = player->GetComponent<Movement>();
                                // The leader is an entry in his own crowd list, and a scene built
                                // by hand has to put him there.
                                leader_->listAddPlayer.emplace_back(player);
                                detail->Player = leader_;
                            }});
        world.LoadSceneImmediate(1);
        // The first frame runs before the controller is handed to the test.
        Step();
        return *dynamic_cast<CountingLevel*>(LevelDetail::instance.get());
    }
};

TEST_F(BonusFinishTest, EveryFigureCrossingTheLineWinsUpToTheLeader) {
    CountingLevel* level = &BuildBonus();
    // Side by side, so both reach the line in the same step: the first victory
    // leaves whoever hangs under the leader behind, and only the leader walks on.
    Member(Vector3(-0.6f, 0, 1.0f));
    Member(Vector3(0.6f, 0, 1.0f));
    Member(Vector3(0.0f, 0, -1.0f));  // behind the leader: it never reaches the line
    GameObject* line = Place("FinishLine", Vector3(0, 0, 4));
    leader().PlayGame();
    RunFor(0.6f);
    // The two members cross together and both count, although the first victory already detaches
    // them. The third member is left behind at that moment, so the total is 2 + 1 = 3 and not 4.
    EXPECT_EQ(level->wins, 3) << "two members ahead, then the leader";
    EXPECT_FALSE(line->activeSelf());
    EXPECT_TRUE(level->isSpawnDeffender);
    EXPECT_EQ(leader().transform()->parent(), level->combatTransform.get());
    // Compares addresses, not contents: a copy of the list with the same figures would fail.
    EXPECT_EQ(&level->listPlayer(), &leader().listAddPlayer) << "the celebration uses the crowd's own list";
}

TEST_F(BonusFinishTest, TheHeroGrowsAloneAndGathersNoGroupOnHisWayToTheChest) {
    CountingLevel& level = BuildBonus();
    // A group running ahead of the leader: its figures cross first, the victory leaves
    // the group standing, and the leader runs on through it to the line.
    GameObject* ahead = Place("Group2", Vector3(0, 0, 1.5f));
    // The second argument keeps the world position, so the group stays at z 1.5 when it is hung
    // under the leader.
    ahead->transform()->SetParent(leader().transform(), true);
    Place("FinishLine", Vector3(0, 0, 4));
    leader().PlayGame();
    RunFor(0.8f);
    // A lower bound: at least one figure of the group and the leader must have crossed.
    ASSERT_GE(level.wins, 2);
    EXPECT_NE(ahead->transform()->parent(), leader().transform());
    RunFor(3.0f);  // the hero has jumped to his spot and grown
    EXPECT_GT(leader().transform()->localScale().x, 1.5f);
    // Starts at 1 because child 0 is the leader's own model, which stays. ADD_FAILURE does not
    // stop the loop, so all leftovers are named in one run.
    for (int i = 1; i < leader().transform()->childCount(); ++i) {
        ADD_FAILURE() << "still under the hero: " << leader().transform()->GetChild(i)->gameObject()->name;
    }
}

}  // namespace
