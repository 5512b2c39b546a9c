/*
 * Drives the scaled and unscaled clocks, fixed steps, coroutines and named delayed calls by
 * advancing a test world frame by frame. Stepper's routines append to its log at each stage, so a
 * test starts one, moves time on with Step or RunFor, and compares the log to see how far the
 * routine got. Tests change the global Time::timeScale between steps to tell the two clocks apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

class Stepper : public Component {
public:
    std::vector<std::string> log;
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }

    Routine Scaled(float seconds) {
        log.push_back("scaled:begin");
        co_await WaitForSeconds(seconds);
        log.push_back("scaled:end");
    }
    Routine Realtime(float seconds) {
        log.push_back("real:begin");
        co_await WaitForSecondsRealtime(seconds);
        log.push_back("real:end");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("frame" + std::to_string(Time::frameCount));
            co_await NextFrame();
        }
    }
    Routine StopsItself() {
        log.push_back("before");
        DestroyImmediate(gameObject());
        log.push_back("after");
        co_await NextFrame();
        log.push_back("never");
    }
};

class ClocksTest : public testing_support::TestWorld {
protected:
    Stepper* stepper = world.CreateGameObject("S")->AddComponent<Stepper>();
};

}  // namespace

TEST_F(ClocksTest, DeltaIsCappedAndScaled) {
    Step(1, 1.0f);
    // A one-second frame is cut to a third of a second on the scaled clock, while the unscaled
    // delta keeps its full length.
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f);
    Time::timeScale = 0.5f;
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    // The running time adds up the capped and scaled deltas: 1/3 from the long frame, then 0.1 *
    // 0.5 = 0.05.
    EXPECT_NEAR(Time::time, 1.0f / 3.0f + 0.05f, 1e-6f);
}

TEST_F(ClocksTest, FixedStepsFollowScaledTimeWithAnAccumulator) {
    Step(60);  // one second at 60 frames per second
    // Fifty steps in a second means 0.02 s per step. A 1/60 s frame is shorter than that, so
    // leftover time has to carry over between frames.
    EXPECT_EQ(stepper->fixedSteps, 50);
    Time::timeScale = 0.0f;
    Step(60);
    EXPECT_EQ(stepper->fixedSteps, 50);
    Time::timeScale = 2.0f;
    // Thirty frames are half a second, which double scale turns into one scaled second and so
    // another 50 steps.
    Step(30);
    EXPECT_EQ(stepper->fixedSteps, 100);
}

TEST_F(ClocksTest, AtTimeScaleZeroRealtimeWaitsFinishAndScaledWaitsDoNot) {
    Step();
    Time::timeScale = 0.0f;
    StartRoutine(*stepper, stepper->Scaled(0.5f));
    StartRoutine(*stepper, stepper->Realtime(0.5f));
    // StartRoutine runs each body up to its first co_await at once, so both begin lines exist
    // before a frame has passed.
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"scaled:begin", "real:begin"}));
    RunFor(1.0f);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"scaled:begin", "real:begin", "real:end"}));
    Time::timeScale = 1.0f;
    RunFor(0.6f);
    EXPECT_EQ(stepper->log.back(), "scaled:end");
}

TEST_F(ClocksTest, NextFrameResumesOncePerFrame) {
    Step();
    StartRoutine(*stepper, stepper->Frames(3));
    Step(5);
    // The first entry is logged inside StartRoutine, the other two by one resume per frame. A
    // second resume within a frame would repeat a number.
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"frame1", "frame2", "frame3"}));
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(ClocksTest, DeactivationStopsRoutinesForGood) {
    Step();
    StartRoutine(*stepper, stepper->Scaled(0.1f));
    stepper->gameObject()->SetActive(false);
    stepper->gameObject()->SetActive(true);
    RunFor(0.5f);
    // Half a second is well past the 0.1 s wait, so the missing end line shows that reactivation
    // does not revive the routine.
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"scaled:begin"}));
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(ClocksTest, StartingOnAnInactiveObjectRunsNothing) {
    stepper->gameObject()->SetActive(false);
    // The returned handle tests false, and not even the code before the first co_await runs.
    EXPECT_FALSE(StartRoutine(*stepper, stepper->Scaled(0.1f)));
    EXPECT_TRUE(stepper->log.empty());
}

TEST_F(ClocksTest, DestroyingTheOwnerDropsItsRoutines) {
    Step();
    StartRoutine(*stepper, stepper->Frames(10));
    Destroy(stepper->gameObject());
    Step(3);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(ClocksTest, RoutineThatDestroysItsOwnerFinishesItsStepSafely) {
    Step();
    Ref<Stepper> ref(stepper);
    StartRoutine(*stepper, stepper->StopsItself());
    Step(2);
    // Ref tests false once its component is destroyed, which a raw pointer could not show.
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(ClocksTest, StopRoutineStopsOnlyThatOne) {
    Step();
    RoutineHandle a = StartRoutine(*stepper, stepper->Scaled(0.1f));
    StartRoutine(*stepper, stepper->Realtime(0.1f));
    StopRoutine(a);
    RunFor(0.3f);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"scaled:begin", "real:begin", "real:end"}));
}

TEST_F(ClocksTest, NamedInvokesRunInScaledTimeAndCanBeCancelled) {
    int fired = 0;
    int repeated = 0;
    stepper->Invoke("Once", 0.5f, [&] { ++fired; });
    stepper->InvokeRepeating("Tick", 0.0f, 0.25f, [&] { ++repeated; });
    EXPECT_TRUE(stepper->IsInvoking("Once"));
    Time::timeScale = 0.0f;
    RunFor(1.0f);
    EXPECT_EQ(fired, 0);
    Time::timeScale = 1.0f;
    RunFor(0.9f);  // repeats at 0, 0.25, 0.5 and 0.75
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(repeated, 4);
    // Due at 0.5 s of scaled time, the call has fired within the 0.9 s window, and a single call
    // stops counting as pending once it has fired.
    EXPECT_FALSE(stepper->IsInvoking("Once"));
    stepper->CancelInvoke("Tick");
    RunFor(1.0f);
    EXPECT_EQ(repeated, 4);
}

TEST_F(ClocksTest, InvokesAreDroppedWithTheirOwner) {
    int fired = 0;
    stepper->Invoke("Later", 0.1f, [&] { ++fired; });
    Destroy(stepper->gameObject());
    RunFor(0.5f);
    EXPECT_EQ(fired, 0);
}
