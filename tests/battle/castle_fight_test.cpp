/*
 * Plays the castle fight on the level's own objects: guards choosing targets, boss and guards
 * appearing at the finish line, the two waves, the exchange of blows, the boss's throw animation,
 * and level data that is absurd or absent. A test loads the level, adds crowd members where it
 * needs them, and spawns the boss with chosen values. It then calls the fight's methods directly
 * or lets simulated time run, and looks at the outcome. Members are added before the boss and
 * guards, because guards choose from the crowd as it stands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/battle/animation_enent.h"
#include "game/battle/enemy.h"
#include "game/crowd/die.h"
#include "tests/battle/castle_fixture.h"

namespace {

using engine::GameObject;

class CastleFightTest : public CastleFixture {};

// One crowd with the choices expected of its guards. The list needs at least as many entries as
// there are guards, since the test indexes it by guard id.
struct TargetCase {
    int figures;
    int guards;
    std::vector<int> targets;  // index into the crowd list, per guard
};

// googletest finds this overload by argument type and uses it to describe the case in messages,
// where it would otherwise print raw bytes.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.figures << " figures, " << c.guards << " guards"; }

class GuardTargetTest : public CastleFixture, public ::testing::WithParamInterface<TargetCase> {};

// Guard 0 takes the second figure, guard 1 the third, every guard past the crowd the first.
TEST_P(GuardTargetTest, EachGuardTakesTheNextFigureAndTheRestTakeTheFirst) {
    const TargetCase& c = GetParam();
    LoadLevel();
    // The leader counts as a figure, so a crowd of 3 needs only two added members.
    AddMembers(c.figures - 1);
    level().UseLeadersList();
    const auto crowd = level().listPlayer();
    ASSERT_EQ(static_cast<int>(crowd.size()), c.figures);
    // With 3 figures and 5 guards the expected indices are 1, 2, 0, 0, 0: guards 0 and 1 use up
    // the members and the rest fall back to index 0. In a crowd of one even guard 0 falls back.
    for (int id = 0; id < c.guards; ++id) {
        GameObject* guard = world.Instantiate(*world.LoadTemplate("Guard"));
        level().SetupAttackTarget(id, guard);
        EXPECT_EQ(guard->GetComponent<Enemy>()->player, crowd[static_cast<std::size_t>(c.targets[id])]) << "guard " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, GuardTargetTest,
                         ::testing::Values(TargetCase{3, 5, {1, 2, 0, 0, 0}}, TargetCase{1, 2, {0, 0}},
                                           TargetCase{4, 2, {1, 2}}),
                         [](const ::testing::TestParamInfo<TargetCase>& param) {
                             // Generated test names may hold only letters, digits and underscores,
                             // so the case 3, 5 becomes 3Figures5Guards.
                             return std::to_string(param.param.figures) + "Figures" +
                                    std::to_string(param.param.guards) + "Guards";
                         });

TEST_F(CastleFightTest, FirstCrossingSpawnsTheBossAndGuardsOnceAndTheCrowdGathers) {
    LoadLevel();
    AddMembers(4);
    GameObject* line = world.FindWithTag("FinishLine");
    ASSERT_NE(line, nullptr);
    const float finish = line->transform()->position().z;
    EXPECT_FLOAT_EQ(level().combatTransform->position().z, finish) << "the castle square starts at this map's line";
    // Starting 1.5 short of the line along z lets the leader cross it within the one simulated
    // second.
    leader().transform()->SetPosition({0.0f, 0.0f, finish - 1.5f});
    leader().PlayGame();
    RunFor(1.0f);
    EXPECT_TRUE(level().isSpawnDeffender);
    EXPECT_EQ(world.FindObjectsOfType<Defender>().size(), 1u);
    EXPECT_EQ(static_cast<int>(Guards().size()), level().numEnemy);
    EXPECT_FALSE(leader().movingToTarget);
    EXPECT_FALSE(line->activeSelf());
    EXPECT_EQ(leader().transform()->parent(), level().combatTransform.get());
    // The leader's 2 s walk ends and the first wave goes: nobody spawns a second boss.
    RunFor(3.0f);
    EXPECT_EQ(world.FindObjectsOfType<Defender>().size(), 1u);
    EXPECT_TRUE(level().turn2);
    EXPECT_FLOAT_EQ(leader().transform()->position().y, Die::kCombatY);
}

TEST_F(CastleFightTest, WithoutGuardsTheDoorStaysShutAndTheSecondWaveIsScheduledOnce) {
    LoadLevel();
    AddMembers(2);
    // The scale before the fight stands for the shut door, so the comparison below holds whatever
    // scale the scene gives it.
    const engine::Vector3 doorScale = level().door->transform()->localScale();
    SpawnBoss(5, 0);
    EXPECT_TRUE(Guards().empty());
    // Two moves to the same place with no frame between them. The wave they schedule must have run
    // out by the end of the test.
    level().MovePlayer(level().posSpawnBoss.get(), 1);
    level().MovePlayer(level().posSpawnBoss.get(), 1);
    EXPECT_TRUE(level().IsInvoking("AttackTurn2"));
    RunFor(3.2f);
    EXPECT_EQ(level().door->transform()->localScale(), doorScale);
    // Every figure stands in front of the boss, and the last of the list got the first point.
    const engine::Vector3 boss = level().posSpawnBoss->transform()->position();
    for (const auto& figure : leader().listAddPlayer) {
        const engine::Vector3 p = figure->transform()->position();
        // The box reaches 3 to either side of the boss in x and 2 towards lower z, with 0.001 of
        // slack for rounding.
        EXPECT_LE(std::abs(p.x - boss.x), 3.0f + 1e-3f);
        EXPECT_GE(p.z, boss.z - 2.0f - 1e-3f);
        EXPECT_LE(p.z, boss.z + 1e-3f);
    }
    RunFor(2.0f);
    EXPECT_FALSE(level().IsInvoking("AttackTurn2")) << "the second wave ran and scheduled nothing more";
}

TEST_F(CastleFightTest, GuardsCostOneHitEachAndOpenTheDoor) {
    LoadLevel();
    const auto members = AddMembers(2);
    SpawnBoss(50, 2);
    ASSERT_EQ(Guards().size(), 2u);
    level().MovePlayer(level().posMove.get(), 1);
    RunFor(4.5f);
    EXPECT_TRUE(level().listEnemy.empty());
    EXPECT_TRUE(Guards().empty()) << "both guards are gone after their attack";
    // Guard 0 took the second figure, guard 1 the third: both members fell, the leader stands.
    EXPECT_EQ(leader().listAddPlayer.size(), 1u);
    for (GameObject* member : members) EXPECT_FALSE(member->activeSelf());
    EXPECT_EQ(level().door->transform()->localScale(), engine::Vector3(1.0f));
}

// Three members of damage 1 and a leader of heal 3 and damage 2 against a
// boss of 9, each exchange in the order the fight gives them.
TEST_F(CastleFightTest, BossArithmeticTakesHealthNineToZeroAndSparesTheLastHitter) {
    LoadLevel();
    const auto members = AddMembers(3);
    Die& hero = *leader().gameObject()->GetComponent<Die>();
    hero.heal = 3;
    hero.dame = 2;
    Defender& boss = SpawnBoss(9, 0);
    ASSERT_EQ(boss.heal, 9);
    // Each pair is the striker and the boss health left after his blow. Three members at damage 1
    // bring 9 down to 8, 7 and 6, then the leader's 2 a blow gives 4, 2 and 0.
    const std::vector<std::pair<GameObject*, int>> blows{{members[0], 8}, {members[1], 7}, {members[2], 6},
                                                        {leader().gameObject(), 4}, {leader().gameObject(), 2},
                                                        {leader().gameObject(), 0}};
    for (const auto& [figure, left] : blows) {
        boss.MinusHeal(figure->GetComponent<Die>()->dame, figure);
        EXPECT_EQ(boss.heal, left);
    }
    EXPECT_NEAR(boss.healFill->fillAmount, 0.0f, 1e-5f);
    EXPECT_EQ(boss.txtHeal->text, "0");
    for (GameObject* member : members) EXPECT_FALSE(member->activeSelf()) << "a member strikes once and falls";
    // A blow that leaves the boss standing costs the leader one heal. He starts with 3 and pays
    // for the blows that leave 4 and 2, which gives 1.
    EXPECT_EQ(hero.heal, 1) << "the blow that fells the boss spares the figure";
    // A blow after the boss fell changes nothing: the level is won once.
    boss.MinusHeal(2, leader().gameObject());
    RunFor(1.0f);
    EXPECT_FALSE(boss.gameObject()->activeSelf());
    EXPECT_TRUE(level().explosion->activeSelf()) << "the victory began";
}

TEST_F(CastleFightTest, LastFigureFallingLosesTheLevelAndTheBossTurnsOnlyWhenHeStruckIt) {
    LoadLevel();
    Defender& boss = SpawnBoss(20, 0);
    GameObject* hero = leader().gameObject();
    // Damage 1 against health 20 leaves the boss standing, so the striker pays. The leader is the
    // whole crowd here, and his fall empties the list and loses the level.
    boss.MinusHeal(1, hero);
    EXPECT_TRUE(level().retryUI->activeSelf());
    EXPECT_TRUE(boss.beatTheCrowd());
    EXPECT_TRUE(level().listPlayer().empty());

    // A figure already at heal 0 falls without a blow and without the turn.
    CastleFixture::LoadLevel();
    Defender& second = SpawnBoss(20, 0);
    // Heal is put at 0 before the blow, so MinusHeal drops the figure without dealing his damage
    // and the boss keeps all 20.
    leader().gameObject()->GetComponent<Die>()->heal = 0;
    second.MinusHeal(1, leader().gameObject());
    EXPECT_EQ(second.heal, 20);
    EXPECT_TRUE(level().retryUI->activeSelf());
    EXPECT_FALSE(second.beatTheCrowd());
}

TEST_F(CastleFightTest, FightRoutinesStrikeEveryKPlusOneHalvesOfASecond) {
    LoadLevel();
    // Heal 100 here and boss health 1000 below keep both sides standing through two measurements
    // of six seconds, so the beat is not cut short by a death.
    leader().gameObject()->GetComponent<Die>()->heal = 100;
    Defender& boss = SpawnBoss(1000, 0);
    boss.bomMan = false;
    boss.lightMan = false;
    level().AttackTurn2();
    RunFor(3.2f);  // the leader reaches the boss and touches him
    ASSERT_EQ(boss.arrivals(), 1);
    // Health is read after the arrival, so the walk to the boss does not count towards the
    // measured beat.
    const int before = boss.heal;
    RunFor(6.0f);
    // The first to arrive strikes every second.
    EXPECT_NEAR(before - boss.heal, 6, 1);
    // Touching him again later is a new arrival, with its own slower beat.
    auto* box = leader().gameObject()->GetComponent<engine::BoxCollider>();
    box->SetEnabled(true);
    RunFor(0.1f);
    EXPECT_GE(boss.arrivals(), 2);
    const int again = boss.heal;
    RunFor(6.0f);
    // Arrival k strikes every k + 1 halves of a second, so the second one strikes every 1.5 s and
    // lands 4 blows in 6 s beside the 6 of the first. One is taken off for the phase, and a lower
    // bound leaves room for further arrivals.
    EXPECT_GE(again - boss.heal, 6 + 4 - 1) << "the old beat goes on beside the new one";
}

// An event raised on the boss, the animator state that must follow it, and the log line it must
// leave.
struct EventCase {
    const char* event;
    const char* state;
    const char* line;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.event; }

class BossEventTest : public CastleFixture, public ::testing::WithParamInterface<EventCase> {};

// The throw clips raise the event that starts the next throw, crossed.
TEST_P(BossEventTest, ThrowEventsChainTheNextThrow) {
    LoadLevel();
    Defender& boss = SpawnBoss(10, 0);
    // The receiver of clip events sits on the animator's object, so it is looked up there.
    auto* events = boss.animator->gameObject()->GetComponent<AnimationEnent>();
    ASSERT_NE(events, nullptr);
    const EventCase& c = GetParam();
    const std::string event = c.event;
    // The parameter carries the event as text. A new case needs its own branch here, or nothing is
    // raised and the state check tests nothing useful.
    if (event == "throwLeft") events->throwLeft();
    if (event == "throwRight") events->throwRight();
    if (event == "throwDone") events->throwDone();
    // Two frames give the animator time to change state before it is asked.
    Step(2);
    EXPECT_TRUE(boss.animator->IsInState(c.state)) << boss.animator->currentStateName();
    EXPECT_TRUE(Logged(engine::LogKind::Info, c.line));
}

// The cases form a ring: throwLeft leads to the ThrowRight state, throwRight to ThrowDone, and
// throwDone back to ThrowLeft.
INSTANTIATE_TEST_SUITE_P(Events, BossEventTest,
                         ::testing::Values(EventCase{"throwLeft", "ThrowRight", "throw left!!"},
                                           EventCase{"throwRight", "ThrowDone", "throw right!!"},
                                           EventCase{"throwDone", "ThrowLeft", "throw done!!"}),
                         [](const ::testing::TestParamInfo<EventCase>& param) { return std::string(param.param.event); });

// The shipped boss's throw clip raises its own events: the composition root
// routes them to the boss's components, so the next throw follows unprompted.
TEST_F(CastleFightTest, TheShippedThrowClipRaisesItsEventsOnTheBoss) {
    LoadLevel();
    Defender& boss = SpawnBoss(10, 0);
    boss.animator->SetTrigger("Attack2");
    RunFor(3.0f);
    EXPECT_TRUE(Logged(engine::LogKind::Info, "throw left!!"));
    // An event that found no component to take it would leave this phrase in the log, so every
    // line is searched.
    for (const auto& line : log().lines) EXPECT_EQ(line.text.find("has no receiver"), std::string::npos) << line.text;
}

TEST_F(CastleFightTest, AbsurdFightValuesAreClampedWithOneWarning) {
    // The values are set while the scene is being built, so they are in place before the first
    // frame runs.
    world.RegisterScene(2, {"clamp", [](engine::World& w) {
                                auto* detail = w.CreateGameObject("Level")->AddComponent<LevelDetail>();
                                detail->healDef = -5;
                                detail->numEnemy = 5000;
                            }});
    world.LoadSceneImmediate(2);
    Step();
    EXPECT_EQ(level().healDef, 0);
    EXPECT_EQ(level().numEnemy, 1000);
    EXPECT_EQ(LogCount(engine::LogKind::Warning,
                       "LevelDetail: map 0 asks for boss health -5 and 5000 guards; using 0 and 1000"), 1);
}

TEST_F(CastleFightTest, MissingBossTemplateIsOneErrorAndTheLevelCanBeRetried) {
    LoadLevel();
    // Dropping the template after the load leaves the spawn with nothing to copy. The level must
    // report that once and still offer a way out.
    level().defTemplate.reset();
    level().SpawnDeffender();
    Step();
    EXPECT_EQ(LogCount(engine::LogKind::Error, "LevelDetail: no boss template or boss place; the castle cannot be fought"), 1);
    EXPECT_TRUE(level().retryUI->activeSelf());
    // The retry screen must be up after one frame, the button on it by 1.2 s later.
    RunFor(1.2f);
    EXPECT_TRUE(level().btnRetry->activeSelf());
}

}  // namespace
