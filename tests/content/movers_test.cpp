/*
 * Checks the moving parts of obstacles against timetables. A case builds a mover, calls Begin to
 * start the clock, advances with RunTo to given times, and compares a z position or z scale with a
 * value worked out by hand from durations and pauses. Linear easing is set where values are read
 * in the middle of a movement, so that half the time means half the distance. The later cases
 * cover launched balls, paths whose points move, and settings that must produce one warning and no
 * movement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "common/pool_manager.h"
#include "engine/core/random.h"
#include "game/content/movers/move_follow_point.h"
#include "game/content/movers/move_path.h"
#include "game/content/movers/out_and_back_movers.h"
#include "game/content/movers/scale_object2.h"
#include "tests/content/obstacle_fixture.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::Sample;

namespace {

// ---------------------------------------------------------------- the out-and-back cycle

struct CycleCase {
    std::string name;
    // Builds the mover (starting by itself) and returns the object to watch.
    std::function<GameObject*(engine::World&)> build;
    // Selects which z the samples are compared with.
    bool scale;  // watch the local z scale instead of the z position
    std::vector<Sample> samples;
};

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

GameObject* Target(engine::World& w, float z) {
    GameObject* target = w.CreateGameObject("Target");
    target->transform()->SetPosition(Vector3(0, 0, z));
    return target;
}

// The list is built on the first call and shared afterwards.
const std::vector<CycleCase>& CycleCases() {
    static const std::vector<CycleCase> cases = {
        // Out 3 units in 1 s, rest 0.05, back in 2 s, rest 0.05: a 3.1 s cycle.
        {"MoveObject",
         [](engine::World& w) {
             GameObject* o = w.CreateGameObject("Mover");
             auto* m = o->AddComponent<MoveObject>();
             // The durations and rests are the defaults. The next cycles start at 3.1 and 6.2 s,
             // so the mover is halfway out again, at 1.5, at both 3.6 and 6.7 s.
             m->distanceMove = Vector3(0, 0, 3);
             m->ease = engine::Ease::Linear;
             m->isStart = true;
             return o;
         },
         false,
         {{0.5f, 1.5f}, {1.0f, 3.0f}, {1.04f, 3.0f}, {2.05f, 1.5f}, {3.05f, 0.0f}, {3.6f, 1.5f}, {6.7f, 1.5f}}},
        // Own return curve, pause before the return and before the next cycle.
        {"MoveToPoint2",
         [](engine::World& w) {
             GameObject* o = w.CreateGameObject("Mover");
             auto* m = o->AddComponent<MoveToPoint2>();
             // Out in 1 s to z 4, 0.5 s pause, back in 1 s by 2.5 s, then a 1 s pause. The next
             // cycle starts at 3.5 s and is halfway, at 2, at 4.0 s.
             m->pointTarget = Target(w, 4);
             m->speedBack = 1.0f;
             m->timeDelayBack = 0.5f;
             m->delayLoop = 1.0f;
             m->ease = m->easeBack = engine::Ease::Linear;
             m->isStart = true;
             return o;
         },
         false,
         {{0.5f, 2.0f}, {1.0f, 4.0f}, {1.45f, 4.0f}, {2.0f, 2.0f}, {2.5f, 0.0f}, {3.45f, 0.0f}, {4.0f, 2.0f}}},
        {"MoveToPoint",
         [](engine::World& w) {
             GameObject* o = w.CreateGameObject("Mover");
             auto* m = o->AddComponent<MoveToPoint>();
             // The first trip starts at 0.5 s and arrives at 1.0 s. The 0.25 s pause is taken at
             // both ends: the return runs from 1.25 to 1.75 s and the next trip starts at 2.0 s,
             // so 2.25 s finds it halfway.
             m->pointTarget = Target(w, 2);
             m->speed = m->speedBack = 0.5f;
             m->timeDelay = 0.25f;
             m->ease = engine::Ease::Linear;
             m->isStart = true;
             m->delayStart = 0.5f;
             return o;
         },
         false,
         {{0.45f, 0.0f}, {0.75f, 1.0f}, {1.0f, 2.0f}, {1.2f, 2.0f}, {1.5f, 1.0f}, {1.75f, 0.0f}, {2.25f, 1.0f}}},
        // The shake comes between the outward tween and the pause; it jolts y only.
        {"MoveShake",
         [](engine::World& w) {
             GameObject* o = w.CreateGameObject("Mover");
             auto* m = o->AddComponent<MoveShake>();
             // Arrives at 1 s, shakes for 0.5 s, rests 0.05 s, then returns from 1.55 to 3.55 s.
             // After another 0.05 s it sets out at 3.6 s, which puts it at 2 at 4.1 s.
             m->pointTarget = Target(w, 4);
             m->ease = m->easeBack = engine::Ease::Linear;
             m->isStart = true;
             return o;
         },
         false,
         {{0.5f, 2.0f}, {1.0f, 4.0f}, {1.5f, 4.0f}, {2.55f, 2.0f}, {3.55f, 0.0f}, {4.1f, 2.0f}}},
        // Both ends fixed at creation: 1 -> 2 -> 1.
        {"ScaleObject",
         [](engine::World& w) {
             // A template, so the ends are taken from the copy's settings.
             GameObject* t = w.CreateTemplate("Scaler");
             auto* m = t->AddComponent<ScaleObject>();
             m->distanceScale = Vector3(0, 0, 1);
             // Grows until 1 s, holds for 0.5 s, shrinks until 2.5 s and holds again until 3.0 s,
             // so the scale is back at 1.5 at 3.5 s.
             m->speedBack = 1.0f;
             m->timeDelay = 0.5f;
             m->ease = engine::Ease::Linear;
             m->isStart = true;
             return w.Instantiate(*t);
         },
         true,
         {{0.5f, 1.5f}, {1.0f, 2.0f}, {1.45f, 2.0f}, {2.0f, 1.5f}, {2.5f, 1.0f}, {2.95f, 1.0f}, {3.5f, 1.5f}}},
    };
    return cases;
}

class OutAndBackCycle : public testing_support::ObstacleWorld, public testing::WithParamInterface<CycleCase> {};

TEST_P(OutAndBackCycle, FollowsItsTimetable) {
    const CycleCase& c = GetParam();
    GameObject* watched = c.build(world);
    // The mover is fully set up before the clock starts, so the sample times count from its start
    // and include any start delay.
    Begin();
    for (const Sample& s : c.samples) {
        RunTo(s.time);
        const float value = c.scale ? watched->transform()->localScale().z : Z(watched);
        // The tolerance leaves room for whole frames. For the fastest mover here, at 4 units per
        // second, 0.12 units is 0.03 s.
        EXPECT_NEAR(value, s.value, 0.12f) << "at " << s.time << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Movers, OutAndBackCycle, testing::ValuesIn(CycleCases()),
                         [](const auto& param) { return param.param.name; });

class MoverTest : public testing_support::ObstacleWorld {
protected:
    // Gives the same 3 unit, 3.1 s cycle as the first timetable above, with the self-start and
    // loop flags left to the test.
    MoveObject* Mover(bool isStart, bool isLoop) {
        auto* m = Make("Mover")->AddComponent<MoveObject>();
        m->distanceMove = Vector3(0, 0, 3);
        m->ease = engine::Ease::Linear;
        m->isStart = isStart;
        m->isLoop = isLoop;
        return m;
    }
};

TEST_F(MoverTest, LoopFlagAndSelfStartDecideWhetherItMoves) {
    MoveObject* idle = Mover(false, true);
    MoveObject* once = Mover(true, false);
    MoveObject* called = Mover(false, false);
    Begin();
    // Started by hand with looping on, although its own isLoop field is false.
    called->Move(true);
    RunTo(1.0f);
    EXPECT_NEAR(Z(once->gameObject()), 3.0f, 0.1f);
    EXPECT_NEAR(Z(called->gameObject()), 3.0f, 0.1f);
    // One cycle takes 3.1 s, so the looping mover is 0.5 s into its second trip, while the one
    // without a loop has been home since 3.05 s.
    RunTo(3.6f);
    // The call's loop flag, not the field, keeps the called chain going.
    EXPECT_NEAR(Z(called->gameObject()), 1.5f, 0.15f);
    EXPECT_FLOAT_EQ(Z(once->gameObject()), 0.0f);
    RunTo(8.0f);
    EXPECT_FLOAT_EQ(Z(idle->gameObject()), 0.0f);
    EXPECT_FLOAT_EQ(Z(once->gameObject()), 0.0f);
}

TEST_F(MoverTest, AtTimeScaleZeroPausesRunOutButTweensStandStill) {
    MoveObject* m = Mover(true, true);
    m->delayStart = 0.5f;
    Begin();
    // Set after Begin, so the whole 0.5 s start delay passes while scaled time stands still.
    engine::Time::timeScale = 0.0f;
    RunTo(2.0f);
    EXPECT_FLOAT_EQ(Z(m->gameObject()), 0.0f);
    // The start delay has run out in real time: the tween is there, waiting.
    EXPECT_GE(RunningTweens(), 1);
    engine::Time::timeScale = 1.0f;
    // Half a second of running time moves the waiting tween half of its 3 units. Had it also run
    // during the stop, it would be somewhere else by now.
    RunTo(2.5f);
    EXPECT_NEAR(Z(m->gameObject()), 1.5f, 0.1f);
}

TEST_F(MoverTest, SnakeMoveWaitsAWholeNumberOfSecondsBeforeItsFirstShake) {
    std::set<float> delays;
    for (int seed = 1; seed <= 30; ++seed) {
        // A fixed seed for each pass keeps the drawn delays the same from run to run.
        engine::Random::InitState(static_cast<std::uint32_t>(seed));
        auto* snake = Make("Snake")->AddComponent<SnakeMove>();
        snake->pointTarget = Make("Target", Vector3(0, 0, 4));
        snake->isStart = true;
        Step();
        // The delay is drawn when the component starts, which is why it is read after a step. It
        // must equal its own floor, meaning a whole number from 0 to 9.
        EXPECT_EQ(snake->delayStart, std::floor(snake->delayStart));
        EXPECT_GE(snake->delayStart, 0.0f);
        EXPECT_LE(snake->delayStart, 9.0f);
        delays.insert(snake->delayStart);
    }
    // Guards against a delay that is always the same: 30 seeds must give at least four different
    // values.
    EXPECT_GT(delays.size(), 3u);
}

TEST_F(MoverTest, SnakeMoveShakesThenGoesOutAndBack) {
    engine::Random::InitState(7);
    GameObject* o = Make("Snake");
    auto* snake = o->AddComponent<SnakeMove>();
    snake->pointTarget = Make("Target", Vector3(0, 0, 4));
    snake->ease = snake->easeBack = engine::Ease::Linear;
    snake->isStart = true;
    Begin();
    // Read after Begin, because starting replaces the field with the drawn delay, and all the
    // times below are counted from it.
    const float shakeStart = snake->delayStart;
    RunTo(shakeStart + 0.45f);
    EXPECT_FLOAT_EQ(Z(o), 0.0f);  // still shaking, in y only
    // The shake takes 0.5 s and the way out 1 s. After a 0.05 s rest and a 2 s return the snake is
    // home at 3.55 s, just before the last sample.
    RunTo(shakeStart + 1.5f);
    EXPECT_NEAR(Z(o), 4.0f, 0.15f);
    RunTo(shakeStart + 3.6f);
    EXPECT_NEAR(Z(o), 0.0f, 0.1f);
}

TEST_F(MoverTest, FollowPointLegsTakeSpeedSecondsPerUnit) {
    GameObject* free = Make("Free");
    auto* walker = free->AddComponent<MoveFollowPoint>();
    // At the default speed of 0.5 s per unit each leg of 4 units takes 2 s, so the walker passes
    // P0 at 2 s and stops at P1 at 4 s.
    walker->points = {Make("P0", Vector3(0, 0, 4)), Make("P1", Vector3(0, 0, 8))};
    walker->loop = false;
    GameObject* held = Make("Held");
    auto* button = held->AddComponent<MoveFollowPoint>();
    button->points = {Make("Down", Vector3(0, 0, 4))};
    // Does not start by itself; the call to Move below releases it, and the start delay counts
    // from that call.
    button->isStart = false;
    button->delayStart = 1.5f;
    Begin();
    button->Move();
    RunTo(1.0f);
    EXPECT_NEAR(Z(free), 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(Z(held), 0.0f);
    RunTo(2.0f);
    EXPECT_NEAR(Z(free), 4.0f, 0.05f);
    RunTo(2.5f);
    EXPECT_NEAR(Z(held), 2.0f, 0.1f);  // its leg began 1.5 s after the release
    RunTo(8.0f);
    EXPECT_FLOAT_EQ(Z(free), 8.0f);
    // The index ends one past the last of the two points, which marks the walk as finished.
    EXPECT_EQ(walker->indexPoint, 2);
}

// ---------------------------------------------------------------- launchers and paths

constexpr const char* kBall = R"({"name": "Ball", "children": [
    {"name": "Roller", "components": {"BallMovePath": {
        "points": [{"ref": "Ball/P0"}, {"ref": "Ball/P1"}], "timeMove": 0.5}}},
    {"name": "P0", "position": [0, 0, 0]},
    {"name": "P1", "position": [0, 0, 6]}]})";

struct LaunchCase {
    std::string name;
    int steps;
    bool parentSet;
    // Counts balls that were launched and have also been recycled by the end of the second pass.
    int ballsAfterTwoPasses;
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class ScaleLaunch : public testing_support::ObstacleWorld, public testing::WithParamInterface<LaunchCase> {};

TEST_P(ScaleLaunch, LaunchesOneBallPerPassWhenTheSecondStepCompletes) {
    const LaunchCase& c = GetParam();
    GameObject* ball = LoadTemplate("Ball", kBall);
    ASSERT_NE(ball, nullptr);
    GameObject* parent = Make("Balls");
    auto* scaler = Make("Scaler")->AddComponent<ScaleObject2>();
    for (int i = 0; i < c.steps; ++i) {
        scaler->listScale.push_back(Vector3(1.0f + static_cast<float>(i)));
        scaler->listTimeScale.push_back(0.5f);
        scaler->easeScale.push_back(engine::Ease::Linear);
        // Delays lie between steps, so there is one fewer than there are steps.
        if (i > 0) scaler->listTimeDelay.push_back(0.1f);
    }
    scaler->isLoop = true;
    scaler->timeDelayLoop = 0.2f;
    scaler->isStart = true;
    scaler->objMove = ball;
    if (c.parentSet) scaler->ballParent = parent;
    const bool launches = c.ballsAfterTwoPasses > 0;
    // Looks just under the given parent. In the case without one the count stays 0 either way, so
    // the log lines for recycled balls are checked as well.
    auto balls = [&] { return static_cast<int>(parent->transform()->children().size()); };
    Begin();
    // A pass of three steps: 0.5 + 0.1 + 0.5 (launch at 1.1, run 0.5 s) + 0.1 + 0.5 + 0.2 = 1.9 s.
    RunTo(1.3f);
    EXPECT_EQ(balls(), launches ? 1 : 0);
    RunTo(2.0f);
    // The first ball, launched at 1.1 s with a 0.5 s run, is gone by 1.6 s, and the second pass
    // has only just begun at 1.9 s.
    EXPECT_EQ(balls(), 0);
    EXPECT_EQ(LogCount(engine::LogKind::Info, "destroy"), launches ? 1 : 0);
    // The second launch comes at 1.9 + 1.1 = 3.0 s and its ball runs until 3.5 s, so it is seen
    // here and recycled by the check at 3.8 s. The third pass would not launch before 4.9 s.
    RunTo(3.25f);
    EXPECT_EQ(balls(), launches ? 1 : 0) << "the second pass launches again";
    RunTo(3.8f);
    EXPECT_EQ(LogCount(engine::LogKind::Info, "destroy"), c.ballsAfterTwoPasses);
}

// A single step never completes a second one, and a missing parent leaves a ball nowhere to go, so
// neither case launches.
INSTANTIATE_TEST_SUITE_P(Movers, ScaleLaunch,
                         testing::Values(LaunchCase{"ThreeSteps", 3, true, 2}, LaunchCase{"OneStep", 1, true, 0},
                                         LaunchCase{"NoBallParent", 3, false, 0}),
                         [](const auto& param) { return param.param.name; });

TEST_F(MoverTest, PathReadsItsPointsAnewAtEveryRunAndLoopsWithoutRecycling) {
    GameObject* o = Make("Runner");
    auto* path = o->AddComponent<MovePath>();
    GameObject* end = Make("End", Vector3(0, 0, 6));
    path->points = {Make("Start"), end};
    path->timeMove = 1.0f;
    path->timeDelayLoop = 0.5f;
    path->easeMove = engine::Ease::Linear;
    path->isStart = true;
    Begin();
    RunTo(1.0f);
    EXPECT_NEAR(Z(o), 6.0f, 0.05f);
    // Moved during the 0.5 s pause between runs. The second run lasts from 1.5 to 2.5 s and must
    // end at the new place, not at the 6 it used first.
    end->transform()->SetPosition(Vector3(0, 0, 10));
    RunTo(2.5f);
    EXPECT_NEAR(Z(o), 10.0f, 0.1f);
    // A launched ball is recycled at the end of its path, while a plain path keeps its object and
    // starts again.
    EXPECT_EQ(LogCount(engine::LogKind::Info, "destroy"), 0);
    EXPECT_TRUE(o->activeSelf());
}

// ---------------------------------------------------------------- bad editor data

struct BadMover {
    std::string name;
    std::function<void(testing_support::ObstacleWorld&, engine::World&)> build;
};

void PrintTo(const BadMover& c, std::ostream* os) { *os << c.name; }

class BadMoverData : public testing_support::ObstacleWorld, public testing::WithParamInterface<BadMover> {};

TEST_P(BadMoverData, WarnsOnceAndStandsStill) {
    GetParam().build(*this, world);
    Begin();
    // Six seconds are enough for several cycles of a default mover, so a warning repeated on each
    // loop or frame would push the count above one.
    RunTo(6.0f);
    int warnings = 0;
    for (const auto& line : log().lines) warnings += line.kind == engine::LogKind::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    for (GameObject* o : world.LiveObjects()) {
        // Only the object named Target may stand away from the origin, so the cases below have to
        // use that name. A NaN that reached a position would fail as well, since it equals
        // nothing.
        EXPECT_FLOAT_EQ(o->transform()->position().z, o->name == "Target" ? 4.0f : 0.0f) << o->name;
        EXPECT_FLOAT_EQ(o->transform()->localScale().z, 1.0f) << o->name;
    }
}

// NaN makes every ordering comparison false, so a test such as "not above 0" has to be written to
// catch it on purpose.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Movers, BadMoverData,
    testing::Values(
        BadMover{"ZeroSpeed", [](auto&, engine::World& w) {
                     auto* m = w.CreateGameObject("M")->AddComponent<MoveObject>();
                     m->distanceMove = Vector3(0, 0, 3);
                     m->speed = 0.0f;
                     m->isStart = true;
                 }},
        BadMover{"NegativeReturn", [](auto&, engine::World& w) {
                     auto* m = w.CreateGameObject("M")->AddComponent<ScaleObject>();
                     m->distanceScale = Vector3(0, 0, 1);
                     m->speedBack = -1.0f;
                     m->isStart = true;
                 }},
        BadMover{"NaNOffset", [](auto&, engine::World& w) {
                     auto* m = w.CreateGameObject("M")->AddComponent<MoveObject>();
                     m->distanceMove = Vector3(0, 0, kNaN);
                     m->isStart = true;
                 }},
        BadMover{"NaNStartDelay", [](auto&, engine::World& w) {
                     auto* m = w.CreateGameObject("M")->AddComponent<MoveToPoint2>();
                     // The target is valid, which leaves the start delay as the one bad setting in
                     // this case.
                     m->pointTarget = w.CreateGameObject("Target");
                     m->pointTarget->transform()->SetPosition(Vector3(0, 0, 4));
                     m->delayStart = kNaN;
                     m->isStart = true;
                 }},
        BadMover{"TargetMissing", [](auto&, engine::World& w) {
                     auto* m = w.CreateGameObject("M")->AddComponent<MoveToPoint>();
                     m->isStart = true;
                 }},
        BadMover{"NoWaypointSpeed", [](auto&, engine::World& w) {
                     // The self-start flag is not set here because this component starts by itself
                     // by default.
                     auto* m = w.CreateGameObject("M")->AddComponent<MoveFollowPoint>();
                     GameObject* target = w.CreateGameObject("Target");
                     target->transform()->SetPosition(Vector3(0, 0, 4));
                     m->points = {target};
                     m->speed = 0.0f;
                 }},
        BadMover{"EmptyPath", [](auto&, engine::World& w) {
                     auto* m = w.CreateGameObject("M")->AddComponent<MovePath>();
                     m->timeMove = 1.0f;
                     m->isStart = true;
                 }},
        BadMover{"ScaleStepsWithoutDurations", [](auto&, engine::World& w) {
                     auto* m = w.CreateGameObject("M")->AddComponent<ScaleObject2>();
                     // Two scale steps are given but the list of their durations stays empty.
                     m->listScale = {Vector3(2.0f), Vector3(3.0f)};
                     m->isStart = true;
                 }}),
    [](const auto& param) { return param.param.name; });

}  // namespace
