/*
 * Drives Animator through controllers written as JSON text: parameters, triggers and Play choose
 * the state, Step, RunFor or Advance move the time, and the checks read the state's name, its
 * normalised time and the clip events called. The fixture installs one static event handler that
 * records each call as "object.method"; some tests put their own in its place. Other tests give
 * the loader broken text or files and expect a null controller and an error naming the place. The
 * last two change the world from inside an event, in the middle of the animators' pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "engine/anim/animator.h"
#include "engine/core/data_folder.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

// Lengths are in seconds, while event and exit times are fractions of a clip. Step at 0.5 of a
// half-second clip is therefore due 0.25 seconds in, and Hit at 1.0 falls on the same moment as
// Attack's exit to Run. Transitions from Any apply whatever the current state is.
const char* kFigure = R"({
  "parameters": [
    {"name": "Character", "type": "int"},
    {"name": "Attack0", "type": "trigger"},
    {"name": "Fall", "type": "bool"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true, "pose": "idle"},
    {"name": "Run", "length": 0.5, "loop": true, "pose": "run", "events": [{"time": 0.5, "method": "Step"}]},
    {"name": "Attack", "length": 0.5, "pose": "attack", "events": [{"time": 1.0, "method": "Hit"}]},
    {"name": "Fall", "length": 1.0, "pose": "fall"}
  ],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Character", "mode": "equals", "value": 1}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Character", "mode": "equals", "value": 0}]},
    {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack0"}]},
    {"from": "Attack", "to": "Run", "exitTime": 1.0},
    {"from": "Any", "to": "Fall", "conditions": [{"parameter": "Fall", "mode": "if"}]}
  ]
})";

class AnimatorTest : public testing_support::TestWorld {
protected:
    AnimatorTest() {
        // The handler returns how many receivers took the event; the 0 given for "Nobody" is what
        // brings the warning about a missing receiver.
        Animator::SetClipEventHandler([this](GameObject& o, const std::string& method) {
            calls.push_back(o.name + "." + method);
            return method == "Nobody" ? 0 : 1;
        });
        animator = world.CreateGameObject("Hero")->AddComponent<Animator>();
        animator->UseController(AnimatorController::Parse(kFigure, "figure.json"));
    }
    // The static handler holds this fixture's address, so it has to be removed before the fixture
    // is gone.
    ~AnimatorTest() override { Animator::SetClipEventHandler(nullptr); }

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    Animator* animator = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(AnimatorTest, CharacterSwitchesBetweenIdleAndRun) {
    Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetInteger("Character", 1);
    // The new value takes effect as a frame runs and the transitions are looked at, hence the step
    // after each change.
    Step();
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_EQ(animator->currentPose(), "run");
    animator->SetInteger("Character", 0);
    Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
    animator->SetInteger("Character", 1);
    // Idle to Run and Any to Attack are both open for the coming frame, and the animator has to
    // end it in Attack.
    animator->SetTrigger("Attack0");
    Step();
    EXPECT_EQ(animator->currentStateName(), "Attack");
    RunFor(0.55f);  // the attack clip ends and hands back to Run
    EXPECT_EQ(animator->currentStateName(), "Run");
    // The event sits at the very end of the clip, so it must fire although the exit is taken at
    // the same point.
    EXPECT_EQ(Count("Hero.Hit"), 1);
    // A trigger still set would send Run back to Attack through Any within these frames.
    Step(10);
    EXPECT_EQ(animator->currentStateName(), "Run") << "the trigger was used up";
}

TEST_F(AnimatorTest, EventFiresOncePerPassOfALoopingClip) {
    // Keeps the figure in Run: at the default 0 the transition back to Idle would be open.
    animator->SetInteger("Character", 1);
    animator->Play("Run");
    RunFor(1.0f);  // two passes of a 0.5 s clip
    EXPECT_EQ(Count("Hero.Step"), 2);
    // Normalised time goes on counting over a loop, so two passes read as 2 and not as 0.
    EXPECT_NEAR(animator->normalizedTime(), 2.0f, 0.05f);
    // A frame longer than the clip still fires once per pass it covers.
    animator->Play("Run");
    calls.clear();
    // 1.26 seconds are 2.52 passes, and the event is due at 0.5, 1.5 and 2.5, so this one call
    // fires it three times.
    animator->Advance(1.26f);
    EXPECT_EQ(Count("Hero.Step"), 3);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndUnknownNamesWarnOnce) {
    // The second argument is a starting point as a fraction of the clip: here the middle of Fall.
    animator->Play("Fall", 0.5f);
    EXPECT_EQ(animator->currentStateName(), "Fall");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    animator->Play("Nowhere");
    animator->Play("Nowhere");
    animator->SetInteger("Speed", 3);
    // Another value for the same unknown name adds no second warning.
    animator->SetInteger("Speed", 4);
    // Character is an int, so the bool is refused and the value stays at 0, as read below.
    animator->SetBool("Character", true);
    EXPECT_EQ(animator->currentStateName(), "Fall");
    EXPECT_EQ(LogCount(LogKind::Warning, "Animator on 'Hero': Play of unknown state 'Nowhere'"), 1);
    EXPECT_EQ(LogCount(LogKind::Warning, "Animator on 'Hero': SetInteger of unknown parameter 'Speed'"), 1);
    EXPECT_EQ(LogCount(LogKind::Warning, "Animator on 'Hero': parameter 'Character' is not a bool"), 1);
    EXPECT_EQ(animator->GetInteger("Character"), 0);
}

TEST_F(AnimatorTest, TimeStandsStillAtTimeScaleZero) {
    animator->Play("Run");
    Time::timeScale = 0.0f;
    // The frames still run, but scaled time stands still, so neither the clip nor its events move
    // on.
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_EQ(Count("Hero.Step"), 0);
}

TEST_F(AnimatorTest, AnEventWithNoReceiverWarnsOnce) {
    animator->UseController(AnimatorController::Parse(
        R"({"states": [{"name": "A", "loop": true, "length": 0.1, "events": [{"time": 0.5, "method": "Nobody"}]}]})", "x"));
    // The 0.1-second clip loops about five times, each pass finding no receiver, yet the warning
    // comes once.
    RunFor(0.5f);
    EXPECT_EQ(LogCount(LogKind::Warning, "Animation event 'Nobody' of clip 'A' on 'Hero' has no receiver"), 1);
}

TEST_F(AnimatorTest, BrokenControllersAreRejectedWithThePathOfTheFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The path in each message leads to the faulty element with list positions counted from 0. The
    // number cases sit beyond what the type can hold: 1e39 is more than a float's largest value of
    // about 3.4e38, 3000000000 is over an int's 2147483647, and -2147483649 is one below its
    // lowest.
    const Case cases[] = {
        {"{", "Can't load c.json at /: expected valid JSON (parse error at line 1, column 2: syntax error while parsing "
              "object key - unexpected end of input; expected string literal)"},
        {"{\"states\": [{\"name\": \"\xff\"}]}", "Can't load c.json at /states/0/name: expected valid JSON (parse error at line 1, "
                 "column 23: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\xff')"},
        // Numbers beyond a float or an int are refused, not read as infinity or wrapped.
        {R"({"states": [{"name": "A", "length": 1e39}]})", "Can't load c.json at /states/0/length: expected seconds > 0"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1e300}]})",
         "Can't load c.json at /transitions/0/exitTime: expected a normalised time >= 0"},
        {R"({"parameters": [{"name": "P", "type": "int", "default": 3000000000}], "states": [{"name": "A"}]})",
         "Can't load c.json at /parameters/0/default: expected a whole number that fits an int"},
        {R"({"parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P", "mode": "less", "value": -2147483649}]}]})",
         "Can't load c.json at /transitions/0/conditions/0/value: expected a whole number that fits an int"},
        {R"({"states": []})", "Can't load c.json at /states: expected at least one state"},
        {R"({"states": [{"name": "A", "length": 0}]})",
         "Can't load c.json at /states/0/length: expected seconds > 0"},
        {R"({"parameters": [{"name": "P", "type": "float"}], "states": [{"name": "A"}]})",
         "Can't load c.json at /parameters/0/type: expected \"int\", \"bool\" or \"trigger\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "Can't load c.json at /transitions/0/to: expected the name of one of the states"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Q"}]}]})",
         "Can't load c.json at /transitions/0/conditions/0/parameter: expected the name of one of the parameters"},
        {R"({"parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P", "mode": "if"}]}]})",
         "Can't load c.json at /transitions/0/conditions/0/mode: expected equals, notEquals, greater or less"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]})",
         "Can't load c.json at /transitions/0: expected conditions or an exitTime (a transition with neither would fire every frame)"},
        {R"({"states": [{"name": "A", "events": [{"time": 1.5, "method": "M"}]}]})",
         "Can't load c.json at /states/0/events/0/time: expected a normalised time from 0 to 1"},
    };
    for (const Case& c : cases) {
        // One bad element rejects the whole controller; nothing half read is returned.
        EXPECT_EQ(AnimatorController::Parse(c.text, "c.json"), nullptr) << c.text;
        EXPECT_TRUE(Logged(LogKind::Error, c.error)) << c.error;
    }
}

TEST_F(AnimatorTest, AControllerFileThatIsAFolderOrEmptyIsOneLineAndReadOnce) {
    namespace fs = std::filesystem;
    // The data folder is a process-wide setting, so the path is kept and put back for later tests.
    const std::string shipped = DataFolder::Path();
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("varnok_controllers_" + std::to_string(::getpid()));
    // A directory with a controller's file name: the path exists, but there is no file to read.
    fs::create_directories(dir / "animations" / "Folder.json");
    std::ofstream(dir / "animations" / "Empty.json").flush();
    DataFolder::SetPath(dir.string());
    for (const auto& [name, expected] : {std::pair{"Folder", "a file, not a directory"},
                                         std::pair{"Empty", "a file with data in it, not an empty file"}}) {
        const std::string line = "Can't load " + (dir / "animations" / (std::string(name) + ".json")).string() +
                                 " at /: expected " + expected;
        EXPECT_EQ(AnimatorController::Load(name), nullptr);
        // The failure is remembered by name: the second load returns null again without another
        // line in the log. The checks are EXPECTs, so the restoring lines at the end are reached
        // even when one fails.
        EXPECT_EQ(AnimatorController::Load(name), nullptr);
        EXPECT_EQ(LogCount(LogKind::Error, line), 1) << line;
    }
    DataFolder::SetPath(shipped);
    fs::remove_all(dir);
}

TEST_F(AnimatorTest, DestroyingTheObjectInsideAnEventIsSafe) {
    // Destroys the object whose animator is in the middle of calling this handler, so the animator
    // must not touch its own members once the call returns.
    Animator::SetClipEventHandler([](GameObject& o, const std::string&) {
        DestroyImmediate(&o);
        return 1;
    });
    // A Ref turns false when its object is destroyed; the raw pointer would dangle by then.
    Ref<Animator> ref(animator);
    animator->SetInteger("Character", 1);
    animator->Play("Run");
    // The event comes a quarter of a second in, so the remaining frames run with the animator
    // gone.
    RunFor(0.5f);
    EXPECT_FALSE(ref);
}

TEST_F(AnimatorTest, AnimatorsSwitchedOnOrOffByAnEventChangeFromTheNextPassOn) {
    auto add = [&](const std::string& name) {
        auto* a = world.CreateGameObject(name)->AddComponent<Animator>();
        a->UseController(AnimatorController::Parse(kFigure, "figure.json"));
        a->SetInteger("Character", 1);
        return a;
    };
    // Made after Hero, so its turn in each pass comes after Hero's, and the event can switch it
    // off before it moves.
    Animator* later = add("Later");
    Animator* added = nullptr;
    // Hero's run clip calls Step a quarter of a second in.
    Animator::SetClipEventHandler([&](GameObject& o, const std::string&) {
        // Acts once, on Hero's first Step; events from the other two animators fall through.
        if (o.name == "Hero" && !added) {
            later->SetEnabled(false);
            added = add("Added");
        }
        return 1;
    });
    for (Animator* a : {animator, later}) a->SetInteger("Character", 1);
    float before = 0.0f;
    for (int frame = 0; frame < 30 && !added; ++frame) {
        // Taken ahead of each frame, so when the loop ends it holds Later's time from before the
        // frame in which the event fired.
        before = later->normalizedTime();
        Step();
    }
    ASSERT_NE(added, nullptr);
    // Exact equality is meant: Later must not have moved by even part of a frame.
    EXPECT_EQ(later->normalizedTime(), before) << "switched off before its turn in the pass";
    EXPECT_EQ(added->normalizedTime(), 0.0f) << "switched on during the pass: it starts with the next one";
    Step(3);
    EXPECT_EQ(later->normalizedTime(), before);
    EXPECT_GT(added->normalizedTime(), 0.0f);
    const float stopped = before;
    later->SetEnabled(true);
    Step();
    // Later stopped about halfway through a pass, so being past that point one frame later shows
    // that it resumes instead of starting from 0.
    EXPECT_GT(later->normalizedTime(), stopped);
}
