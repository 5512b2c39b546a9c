/*
 * Steps a test world frame by frame and checks what tweens do to transforms, values and callbacks:
 * timing, easing, overlapping tweens, killing, destroyed targets and chains. A test starts tweens
 * on objects it has made, advances time with Step() or RunFor() and compares the state at known
 * fractions of the duration; at the default 60 frames a second, 30 frames are half of a one-second
 * tween. Many tests ask for linear easing so that the expected values are simple fractions,
 * because the default ease is curved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

// Stands in for anything drawn with a colour.
struct Color {
    float r, g, b, a;
};
// Gives Tween::Fade a colour to read and write. The channels all differ, so a fade that mixed them
// up or reset them would show.
class FakeSprite : public Component {
public:
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

private:
    Color color_{0.2f, 0.4f, 0.6f, 1.0f};
};

class TweenTest : public testing_support::TestWorld {
protected:
    // The world owns the object; the reference is good only until that object is destroyed.
    Transform& Make(const std::string& name, const Vector3& at = Vector3(0.0f)) {
        Transform& t = *world.CreateGameObject(name)->transform();
        t.SetPosition(at);
        return t;
    }
    // Counts over all targets in the world, which lets a test show that nothing was left running.
    int Running() { return world.GetSystem<TweenSystem>().ActiveCount(); }
};

// For values worked out on the way. Where a tween has finished, the tests mostly use exact
// equality, because it must land on its end value itself.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(TweenTest, MoveRunsItsWholeDurationFromTheNextFrameAndCompletesOnce) {
    Transform& t = Make("mover", Vector3(1, 0, 0));
    int updates = 0;
    int completions = 0;
    Tween::Move(t, Vector3(1, 0, 6), 1.0f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completions; });
    // Thirty of sixty frames take z half way from 0 to 6, which is 3. The first frame already
    // counts in full.
    Step(30);
    ExpectNear(t.position(), Vector3(1, 0, 3));
    // This makes 59 frames, one short of the end.
    Step(29);
    EXPECT_EQ(completions, 0);
    Step(1);
    EXPECT_EQ(t.position(), Vector3(1, 0, 6));
    EXPECT_EQ(completions, 1);
    // The last frame reports an update as well as the completion.
    EXPECT_EQ(updates, 60);
    Step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Running(), 0);
}

TEST_F(TweenTest, UnsetEaseIsOutQuad) {
    Transform& t = Make("mover");
    Tween::Move(t, Vector3(4, 0, 0), 1.0f);
    Step(30);
    // Out-quad at half time is 1 - (1 - 0.5)^2 = 0.75, and 0.75 of 4 is 3. Linear easing would
    // give 2.
    EXPECT_NEAR(t.position().x, 3.0f, 1e-3f);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheEndAtTheNextUpdate) {
    Transform& t = Make("mover");
    bool done = false;
    Tween::Scale(t, Vector3(2, 3, 4), 0.0f).OnComplete([&] { done = true; });
    // Even a tween of no length changes nothing inside the call that starts it, which leaves time
    // to attach callbacks.
    EXPECT_EQ(t.localScale(), Vector3(1.0f));
    Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(t.localScale(), Vector3(2, 3, 4));
}

TEST_F(TweenTest, LocalMovesAndScalesWorkInTheParentsSpace) {
    Transform& parent = Make("parent", Vector3(10, 0, 0));
    Transform& child = *world.CreateGameObject("child", &parent)->transform();
    parent.SetLocalScale(Vector3(2.0f));
    Tween::MoveLocal(child, Vector3(0, 1, 0), 0.5f);
    Tween::ScaleX(child, 3.0f, 0.5f);
    RunFor(0.5f);
    EXPECT_EQ(child.localPosition(), Vector3(0, 1, 0));
    // The parent sits at x = 10 with scale 2, so the local point (0, 1, 0) lies at (10, 2, 0) in
    // the world.
    ExpectNear(child.position(), Vector3(10, 2, 0));
    EXPECT_EQ(child.localScale(), Vector3(3, 1, 1));
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOtherTweens) {
    Transform& t = Make("mover", Vector3(0, 0, 5));
    Tween::MoveX(t, 20.0f, 1.0f).SetEase(Ease::Linear);
    Tween::MoveY(t, -3.0f, 0.5f).SetEase(Ease::Linear);
    RunFor(0.5f);
    // The x move is half way to 20 while the y move has just finished; z, which neither tween
    // names, stays at 5.
    ExpectNear(t.position(), Vector3(10, -3, 5));
    RunFor(0.5f);
    // The x move goes on alone and must not put y back to where it was.
    ExpectNear(t.position(), Vector3(20, -3, 5));
}

TEST_F(TweenTest, OfTwoMovesOnOneTargetTheLaterStartedDecides) {
    Transform& camera = Make("camera");
    Tween::Move(camera, Vector3(0, 0, 30), 1.0f).SetEase(Ease::Linear);
    // A tenth of the first move brings z to 3, where the second move begins.
    Step(6);
    const Vector3 from = camera.position();
    Tween::Move(camera, Vector3(0, 5.3f, -40), 1.5f).SetEase(Ease::Linear);
    Step(30);
    // Both moves are still running here. The later one has used 0.5 of its 1.5 seconds, so the
    // camera is a third of the way along it, with z near -11.3, and the first move leaves no
    // trace.
    ExpectNear(camera.position(), glm::mix(from, Vector3(0, 5.3f, -40), 1.0f / 3.0f));
    RunFor(1.0f);
    EXPECT_EQ(camera.position(), Vector3(0, 5.3f, -40));
}

TEST_F(TweenTest, RotationsTakeTheShortWayRound) {
    struct Case {
        bool local;
        float startY;
        float endY;
        float turn;  // degrees, signed about y
    };
    // From 350 to 10 the short way is +20 through zero, not -340; from 0 to 270 it is -90.
    for (const Case& c : {Case{false, 350, 10, 20}, Case{true, 350, 10, 20}, Case{false, 0, 270, -90},
                          Case{true, 10, 350, -20}}) {
        SCOPED_TRACE(std::to_string(c.startY) + " to " + std::to_string(c.endY));
        Transform& t = Make("turner");
        t.SetEulerAngles(Vector3(0, c.startY, 0));
        if (c.local) {
            Tween::RotateLocal(t, Vector3(0, c.endY, 0), 1.0f).SetEase(Ease::Linear);
        } else {
            Tween::Rotate(t, Vector3(0, c.endY, 0), 1.0f).SetEase(Ease::Linear);
        }
        Step(30);
        // The middle tells the two ways apart, which the end cannot: from 0 to 270 it lies at -45
        // before normalising, where the long way would give 135.
        EXPECT_NEAR(t.eulerAngles().y, NormalizeAngle(c.startY + c.turn / 2), 1e-2f);
        Step(30);
        EXPECT_NEAR(t.eulerAngles().y, NormalizeAngle(c.endY), 1e-2f);
    }
}

TEST_F(TweenTest, LookAtEndsFacingThePoint) {
    Transform& t = Make("watcher", Vector3(1, 0, 1));
    // The point is straight behind the watcher, so this is a half turn. Only its end is checked,
    // not the side it turns to.
    Tween::LookAt(t, Vector3(1, 0, -9), 0.2f);
    EXPECT_EQ(t.forward(), Vector3(0, 0, 1));
    RunFor(0.2f);
    ExpectNear(t.forward(), Vector3(0, 0, -1));
}

TEST_F(TweenTest, JumpsLandOnTheEndAndPeakAtTheirHeight) {
    struct Case {
        int jumps;
        int landings;  // touch-downs on the way, the last one included
    };
    // Asking for 0 jumps still gives one.
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{0, 1}}) {
        SCOPED_TRACE(c.jumps);
        Transform& bomb = Make("bomb", Vector3(0, 1, 0));
        Tween::Jump(bomb, Vector3(6, 1, 12), 4.0f, c.jumps, 0.5f).SetEase(Ease::Linear);
        float highest = bomb.position().y;
        int landings = 0;
        bool airborne = false;
        for (int i = 0; i < 300; ++i) {
            // 300 steps of 1/600 s make up the 0.5 s duration. Steps this fine catch the peak
            // closely and show each touch-down between jumps.
            Step(1, 1.0f / 600.0f);
            const float y = bomb.position().y - 1.0f;
            highest = std::max(highest, bomb.position().y);
            if (y > 0.05f) airborne = true;
            // A landing counts only after the bomb has been clearly off the ground, so the start
            // is not counted and low frames in a row count once.
            if (airborne && y < 0.05f) {
                ++landings;
                airborne = false;
            }
        }
        EXPECT_EQ(bomb.position(), Vector3(6, 1, 12));
        // The height is measured from the start: 1 + 4 = 5.
        EXPECT_NEAR(highest, 5.0f, 1e-3f);
        EXPECT_EQ(landings, c.landings);
    }
}

TEST_F(TweenTest, KillStopsEveryTweenOfATargetWhereItIsWithoutCompletion) {
    Transform& hero = Make("hero");
    Transform& other = Make("other");
    bool completed = false;
    Tween::Move(hero, Vector3(10, 0, 0), 1.0f).OnComplete([&] { completed = true; });
    Tween::Scale(hero, Vector3(3.0f), 1.0f).OnComplete([&] { completed = true; });
    Tween::Move(other, Vector3(10, 0, 0), 1.0f);
    bool called = false;
    // A delayed call tied to the same object is not a tween to Kill(): it is missing from the
    // count of 2 below and still runs.
    Tween::DelayedCall(*hero.gameObject(), 0.5f, [&] { called = true; });
    Step(10);
    const Vector3 stoppedAt = hero.position();
    EXPECT_EQ(Tween::Kill(*hero.gameObject()), 2);
    // Long enough for every tween here to have ended, so a killed one that went on would be
    // noticed.
    RunFor(1.5f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(hero.position(), stoppedAt);
    EXPECT_EQ(other.position(), Vector3(10, 0, 0));
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, KillFindsTweensStartedAfterEarlierOnesOfTheSameTargetEnded) {
    Transform& hero = Make("hero");
    // The scale starts from inside the completion callback, while its predecessor is just ending.
    Tween::Move(hero, Vector3(1, 0, 0), 0.1f).OnComplete([&] { Tween::Scale(hero, Vector3(2.0f), 1.0f); });
    RunFor(0.2f);
    Tween::Move(hero, Vector3(5, 0, 0), 1.0f);
    Step();
    // The two are the scale and the second move; the first move has ended and is not counted.
    EXPECT_EQ(Tween::Kill(*hero.gameObject()), 2);
    // The transform and its game object stand for the same target, so nothing is left to kill.
    EXPECT_EQ(Tween::Kill(hero), 0);
    EXPECT_EQ(Running(), 0);
}

TEST_F(TweenTest, KillFromACallbackStopsTheTweenThatAskedToo) {
    Transform& t = Make("mover");
    bool completed = false;
    // The kill comes in the first frame, while this very tween is being updated.
    Tween::Move(t, Vector3(1, 0, 0), 0.1f)
        .OnUpdate([&] { Tween::Kill(t); })
        .OnComplete([&] { completed = true; });
    RunFor(0.2f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Running(), 0);
}

TEST_F(TweenTest, DelayedCallsCountUnscaledTimeWhileTweensStandStill) {
    Transform& t = Make("mover");
    Step();
    Time::timeScale = 0.0f;
    int calls = 0;
    // With the time scale at 0 this move cannot advance, while the delayed call beside it keeps
    // counting real time.
    Tween::Move(t, Vector3(5, 0, 0), 0.2f);
    Tween::DelayedCall(t, 0.5f, [&] { ++calls; });
    RunFor(0.45f);
    EXPECT_EQ(calls, 0);
    RunFor(0.1f);
    EXPECT_EQ(calls, 1);
    RunFor(1.0f);
    EXPECT_EQ(calls, 1);
    // About 1.55 real seconds have passed, far more than the move's 0.2, and it has not left its
    // start.
    EXPECT_EQ(t.position(), Vector3(0.0f));
    Time::timeScale = 1.0f;
    // None of the move's time was used up during the halt, so it needs its full 0.2 s now.
    RunFor(0.2f);
    EXPECT_EQ(t.position(), Vector3(5, 0, 0));
}

TEST_F(TweenTest, ChainsOfCompletionsAndDelayedCallsMakeAnOutAndBackCycle) {
    Transform& t = Make("mover");
    int cycles = 0;
    // The function refers to itself by reference to start the next round, so this variable has to
    // live as long as the world is stepped.
    std::function<void()> cycle = [&] {
        Tween::Move(t, Vector3(0, 0, 3), 1.0f).OnComplete([&] {
            Tween::DelayedCall(t, 0.05f, [&] {
                Tween::Move(t, Vector3(0.0f), 2.0f).OnComplete([&] {
                    ++cycles;
                    Tween::DelayedCall(t, 0.05f, cycle);
                });
            });
        });
    };
    cycle();
    RunFor(1.0f);
    EXPECT_EQ(t.position(), Vector3(0, 0, 3));
    // One round takes 1 + 0.05 + 2 = 3.05 s, and the next starts 0.05 s later. At 3.1 s the first
    // has ended and the second has not visibly moved yet.
    RunFor(2.1f);
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(t.position(), Vector3(0.0f));
    RunFor(3.1f);
    EXPECT_EQ(cycles, 2);
}

TEST_F(TweenTest, DestroyingTargetsDropsTheirTweensAndCallsSilently) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    Transform& c = Make("c");
    GameObject& owner = *world.CreateGameObject("owner");
    int callbacks = 0;
    Tween::Move(a, Vector3(1, 0, 0), 1.0f).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    Tween::DelayedCall(owner, 0.5f, [&] { ++callbacks; });
    Tween::Float(owner, 0, 1, 1.0f, [&](float) { ++callbacks; });
    // Targets destroyed by their own tween's callbacks, in the middle of the pass.
    std::vector<int> waypoints;
    int bUpdates = 0;
    // Stays -1 unless waypoint 1 is reached, so the comparison at the end also fails if b was
    // never destroyed.
    int bUpdatesAtDeath = -1;
    Tween::Path(b, {Vector3(0.0f), Vector3(1, 0, 0), Vector3(2, 0, 0)}, 1.0f, [&](int i) {
        waypoints.push_back(i);
        if (i == 1) {
            DestroyImmediate(b.gameObject());
            bUpdatesAtDeath = bUpdates;
        }
    }).OnUpdate([&] { ++bUpdates; });
    bool cCompleted = false;
    // This target goes in its first update, so the completion must never come.
    Tween::Move(c, Vector3(1, 0, 0), 0.1f).OnUpdate([&] { DestroyImmediate(c.gameObject()); }).OnComplete([&] {
        cCompleted = true;
    });
    Step(10);
    Destroy(a.gameObject());
    Destroy(&owner);
    Step();  // a deferred destroy leaves them this frame
    // Read only after the frame of the deferred destroy, since callbacks may still run in it.
    const int before = callbacks;
    RunFor(2.0f);
    EXPECT_EQ(callbacks, before);
    // Waypoint 2 is missing because b was destroyed on reaching waypoint 1.
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1}));
    // Not even the update belonging to the frame of the destruction may follow it.
    EXPECT_EQ(bUpdates, bUpdatesAtDeath);
    EXPECT_FALSE(cCompleted);
    EXPECT_EQ(Running(), 0);
}

TEST_F(TweenTest, FloatsHandOverEachValueAndFadesKeepTheColour) {
    FakeSprite& sprite = *world.CreateGameObject("mark")->AddComponent<FakeSprite>();
    std::vector<float> values;
    Tween::Float(sprite, 10.0f, 20.0f, 0.1f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    Tween::Fade(sprite, 0.0f, 0.1f);
    RunFor(0.1f);
    // A tenth of a second is six frames, with one value handed over in each.
    ASSERT_EQ(values.size(), 6u);
    // The first value is already one frame along, 10 + 10/6 or about 11.67; the start value 10 is
    // not handed over.
    EXPECT_NEAR(values.front(), 10.0f + 10.0f / 6.0f, 1e-3f);
    EXPECT_EQ(values.back(), 20.0f);
    const Color c = sprite.color();
    EXPECT_EQ(c.a, 0.0f);
    EXPECT_EQ(c.r, 0.2f);
    EXPECT_EQ(c.b, 0.6f);
}

TEST_F(TweenTest, HandlesOutliveTheirTweensHarmlessly) {
    Transform& t = Make("mover");
    TweenHandle handle = Tween::Move(t, Vector3(1, 0, 0), 0.1f);
    TweenHandle call = Tween::DelayedCall(t, 0.05f, [] { FAIL() << "cancelled call ran"; });
    EXPECT_TRUE(handle.IsActive());
    call.Kill();
    RunFor(0.2f);
    EXPECT_FALSE(handle.IsActive());
    // The tween has ended, so these calls must do nothing, yet each still returns a handle for the
    // next to use.
    handle.SetEase(Ease::InBack).OnComplete([] {}).Kill();
    // A handle that was never given a tween can be asked too and reads as inactive.
    EXPECT_FALSE(TweenHandle().IsActive());
}
