/*
 * Follows recorded input out to a file and back into the game. RecordedInputLine and its siblings
 * write events as JSON lines, a LineRing keeps the newest of them, and FlightRecorder puts header
 * and ring into a file after an error, a request or a crash. On the way back ParseScript reads the
 * lines and ScriptPlayer hands each to its host when its frame or time comes. InputRecorder needs
 * its calls in order around every world step: BeforeStep, the step, AfterStep.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/varnok/flight_recorder.h"
#include "app/varnok/game_script_host.h"
#include "app/varnok/input_recorder.h"
#include "app/varnok/line_ring.h"
#include "app/varnok/recorded_lines.h"
#include "app/varnok/script.h"
#include "app/varnok/script_player.h"
#include "engine/device/application_lifecycle.h"
#include "engine/input/input_system.h"
#include "tests/support/test_world.h"

using namespace varnok;
using engine::InputEvent;
using engine::LogKind;

namespace {

// Read gives two pieces because the kept text may run over the end of the ring's memory; first
// then second is its order.
std::string Text(const LineRing& ring) {
    const LineRing::Pieces p = ring.Read();
    return std::string(p.first, p.firstSize) + std::string(p.second, p.secondSize);
}

// Binary mode keeps the bytes as written. A missing file reads as an empty string, so a comparison
// with expected text fails instead of throwing.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A folder of its own per test, removed afterwards.
struct Scratch {
    // The process id keeps runs side by side apart. The name comes from the running test, so a
    // Scratch has to be made inside one: outside, current_test_info() is null.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("recording_test-" + std::to_string(getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Scratch() { std::filesystem::create_directories(path); }
    ~Scratch() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

using RecordingTest = testing_support::TestWorld;

}  // namespace

TEST(LineRingTest, KeepsTheNewestWholeLinesThatFit) {
    struct Case {
        const char* label;
        std::size_t capacity;
        std::vector<std::string> lines;
        std::string kept;
    };
    // Sizes count the newline. In the third case 4 + 3 bytes are held and 4 more do not fit in 8,
    // so the oldest line goes and 7 remain. A line too long even for an empty ring must not push
    // out what is there: the 8 bytes of "toolong" leave "ab" in place.
    const std::vector<Case> cases = {
        {"all fit", 16, {"ab\n", "cd\n"}, "ab\ncd\n"},
        {"exactly full", 6, {"ab\n", "cd\n"}, "ab\ncd\n"},
        {"the oldest line goes whole", 8, {"abc\n", "de\n", "fgh\n"}, "de\nfgh\n"},
        {"several go for one long line", 8, {"a\n", "b\n", "c\n", "defghi\n"}, "defghi\n"},
        {"a line longer than the ring is left out", 4, {"ab\n", "toolong\n"}, "ab\n"},
        // The third line runs over the end of the memory and is read back whole.
        {"a line wrapping round the end", 8, {"abc\n", "de\n", "fghi\n"}, "de\nfghi\n"},
        {"many wraps", 5, {"ab\n", "cd\n", "ef\n", "gh\n", "ij\n"}, "ij\n"},
    };
    for (const Case& c : cases) {
        LineRing ring(c.capacity);
        for (const std::string& line : c.lines) ring.Append(line);
        EXPECT_EQ(Text(ring), c.kept) << c.label;
        EXPECT_EQ(ring.size(), c.kept.size()) << c.label;
    }
}

TEST(LineRingTest, AnHourOfFramesAndDragsStaysInItsSpaceAndKeepsTheLastMinute) {
    LineRing ring(FlightRecorder::kCapacity);
    engine::InputEvent drag;
    drag.kind = InputEvent::Kind::Mouse;
    drag.buttons = 1;
    const long frames = 60L * 60 * 60;
    for (long frame = 0; frame < frames; ++frame) {
        // The sine moves the mouse from frame to frame and gives long decimals, so the lines use
        // up the ring faster than round numbers would.
        drag.position = {270.0f + 200.0f * std::sin(static_cast<float>(frame) * 0.05f), 311.37f};
        ring.Append(RecordedInputLine(frame, drag));
        ring.Append(RecordedStepLine(frame, 0.0166712f));
        ASSERT_LE(ring.size(), ring.capacity());
    }
    const std::string kept = Text(ring);
    // Takes the number after the first colon, the frame of the oldest kept line. At least 60 * 60
    // = 3600 of the 216000 frames must lie between it and the end.
    const auto firstFrame = std::stol(kept.substr(kept.find(':') + 1));
    EXPECT_GE(frames - firstFrame, 60L * 60) << "less than a minute kept";
    EXPECT_EQ(kept.rfind("{\"frame\":", 0), 0u) << "the oldest line is cut";
}

// Every kind of input the input system takes, written and read back, arrives
// as the very same injection: positions to the last bit of the float.
TEST_F(RecordingTest, RecordedInputReadsBackAsTheSameInjection) {
    std::vector<InputEvent> events;
    auto add = [&](InputEvent e) { events.push_back(e); };
    InputEvent e;
    // 0.1 and 1/3 have no exact binary form, and -0.0 differs from 0.0 in its sign bit alone, so a
    // lossy number format would show here. Setting e to {} between events clears the fields of the
    // one before.
    e.kind = InputEvent::Kind::Mouse, e.position = {0.1f, 959.99994f}, e.buttons = 5, add(e);
    e = {}, e.kind = InputEvent::Kind::Touch, e.fingerId = 3, e.position = {1e-7f, 123456.79f}, e.down = true, add(e);
    e = {}, e.kind = InputEvent::Kind::Touch, e.fingerId = 3, e.position = {-0.0f, 1.0f / 3.0f}, e.down = false, add(e);
    e = {}, e.kind = InputEvent::Kind::TouchCancel, e.fingerId = 7, add(e);
    e = {}, e.kind = InputEvent::Kind::ScreenSize, e.width = 1080, e.height = 2400, add(e);
    e = {}, e.kind = InputEvent::Kind::Key, e.key = engine::Key::Backspace, add(e);
    e = {}, e.kind = InputEvent::Kind::Text, e.text = "Ünïcode \"quoted\"\n", add(e);
    std::string script;
    for (const InputEvent& event : events) script += RecordedInputLine(4, event);
    const std::vector<ScriptAction> actions = ParseScript(script, "rec");
    ASSERT_EQ(actions.size(), events.size());
    // Reading good lines must log nothing; a line that was logged fails the test with its text.
    for (const auto& line : log().lines) ADD_FAILURE() << line.text;

    std::vector<InputEvent> seen;
    auto& input = world.GetSystem<engine::InputSystem>();
    // The observer holds a reference to seen, so it is taken off at the end, before seen goes out
    // of scope.
    input.SetObserver([&](const InputEvent& event) { seen.push_back(event); });
    GameScriptHost host(world, nullptr);
    ScriptPlayer player(actions, host);
    player.Tick(0.0, 3);
    EXPECT_TRUE(seen.empty()) << "played before its frame";
    player.Tick(0.0, 4);
    ASSERT_EQ(seen.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent &a = events[i], &b = seen[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        // Compares bytes, because == would take -0.0 and 0.0 for equal.
        EXPECT_EQ(std::memcmp(&a.position, &b.position, sizeof a.position), 0) << i << ": " << b.position.x;
        EXPECT_EQ(std::tie(a.fingerId, a.down, a.buttons, a.width, a.height, a.key, a.text),
                  std::tie(b.fingerId, b.down, b.buttons, b.width, b.height, b.key, b.text))
            << i;
    }
    input.SetObserver({});
}

TEST_F(RecordingTest, FramesKeepTheirRecordedLengthsAndRunBesideTimedLines) {
    // Six actions: the header, three frame lengths, a pause tied to frame 2 and a resume tied to
    // the time 0.1 s.
    const std::string script = std::string("{\"recording\": {\"seed\": 3}}\n") + RecordedStepLine(0, 0.0123f) +
                               RecordedStepLine(1, 0.25f) + RecordedAppLine(2, "pause") + RecordedStepLine(2, 1e-4f) +
                               "{\"t\": 0.1, \"app\": \"resume\"}\n";
    const auto actions = ParseScript(script, "rec");
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[0].kind, ScriptAction::Kind::Recording);
    EXPECT_EQ((*actions[0].arg)["seed"], 3);

    struct AppHost : ScriptHost {
        std::vector<std::string> seen;
        std::optional<Point> TapPoint(const std::string&) override { return std::nullopt; }
        void Finger(bool, Point) override {}
        void Call(const ScriptAction&) override {}
        void App(const std::string& what) override { seen.push_back(what); }
        void Shot(const std::string&) override {}
        void Dump(const std::string&) override {}
        void Input(const ScriptAction&) override {}
    } host;
    ScriptPlayer player(actions, host);
    EXPECT_TRUE(player.hasRecordedSteps());
    EXPECT_TRUE(player.drivesInput());
    // Compared exactly: a length must come back as the float that was written, or the replay's
    // time would drift from the recorded one. Past the last recorded frame there is no length.
    EXPECT_EQ(player.RecordedStep(0), 0.0123f);
    EXPECT_EQ(player.RecordedStep(1), 0.25f);
    EXPECT_EQ(player.RecordedStep(2), 1e-4f);
    EXPECT_EQ(player.RecordedStep(3), std::nullopt);
    // Frame 1 starts at 0.0123 s: the resume at 0.1 waits for frame 2, where the recorded pause comes first.
    player.Tick(0.0123, 1);
    EXPECT_TRUE(host.seen.empty());
    player.Tick(0.2623, 2);
    EXPECT_EQ(host.seen, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_TRUE(player.finished());
}

TEST_F(RecordingTest, EachFaultOfABrokenRecordingIsOneLineAndTheRestPlays) {
    const std::string script =
        "{\"recording\": {}}\n"
        "{\"frame\": 5, \"step\": 0.016}\n"
        "{\"frame\": 6, \"step\": 0.016}\n"
        "{\"frame\": 6, \"step\": 0.5}\n"
        "{\"frame\": 9, \"step\": 0.016}\n"
        "{\"frame\": 7, \"mouse\": [1, 2], \"buttons\": 1}\n"
        "{\"frame\": 9, \"touch\": 1, \"at\": [1, 2], \"phase\": \"sideways\"}\n"
        "{\"frame\": -1, \"step\": 0.016}\n"
        "{\"frame\": 9, \"step\": \"long\"}\n"
        "{\"frame\": 9, \"wave\": true}\n"
        "{\"frame\": 10, \"key\": \"Return\"}\n"
        "{\"frame\": 11, \"mou";
    const auto actions = ParseScript(script, "r.jsonl");
    const std::vector<std::string> expected = {
        "Script r.jsonl:4: a second length for frame 6 is left out",
        "Script r.jsonl:5: no length for frames 7 to 8; they step 1/60 s",
        "Script r.jsonl:6: frame 7 comes after frame 9; it is played at once",
        "Script r.jsonl:7: \"touch\" expects a finger id, \"phase\": \"down\", \"up\" or \"cancel\" and \"at\": [x, y] in pixels",
        "Script r.jsonl:8: expected \"frame\": a frame number >= 0",
        "Script r.jsonl:9: \"step\" expects a frame's length in seconds, a number from 0 to 3600",
        "Script r.jsonl:10: expected one of step, mouse, touch, key, text, screen, app, tap, drag, call, shot, dump",
        "Script r.jsonl:12: not JSON: the file ends inside this line (cut short?)",
    };
    for (const std::string& line : expected) EXPECT_TRUE(Logged(LogKind::Error, line)) << line;
    EXPECT_TRUE(Logged(LogKind::Warning,
                       "Script r.jsonl: the recording holds input from frame 5 on; what came before was not kept, "
                       "so the replay may part from the recorded game"));
    // Eight errors and one warning: no fault is reported twice.
    EXPECT_EQ(log().lines.size(), expected.size() + 1);
    // What could be read plays: the header, four lengths, the mouse and the key.
    EXPECT_EQ(actions.size(), 7u);
}

TEST_F(RecordingTest, RecordsEveryFrameAndAThirdFingerAsksForAWrite) {
    Scratch dir;
    FlightRecorder flight(dir / "flight.jsonl", "");
    {
        // The first line is known from the second frame on.
        bool known = false;
        // The header function returns nothing until known is set, so frame 0 has to be held back
        // and written after the header once that arrives. The recorder lives in its own block and
        // is gone before the files are read.
        InputRecorder recorder(
            world, flight,
            [&known](bool) { return known ? std::optional<std::string>("{\"recording\":{}}\n") : std::nullopt; },
            dir / "rec.jsonl");
        auto& input = world.GetSystem<engine::InputSystem>();
        input.InjectMouse({10, 20}, 1);  // before the first frame: waits for the first line
        recorder.BeforeStep(0.02f);
        world.Step(0.02f);
        recorder.AfterStep();
        known = true;
        for (int finger = 1; finger <= 3; ++finger) input.InjectTouch(finger, {1, 1}, true);
        // Adds no line, as the expected text shows: a mouse state equal to the last is not
        // recorded again.
        input.InjectMouse({10, 20}, 1);  // the same mouse again
        world.GetSystem<engine::ApplicationLifecycle>().Pause();
        recorder.BeforeStep(0.03f);
        world.Step(0.03f);
        // The third finger is down, but the write waits for AfterStep, so the file also holds this
        // frame's length.
        EXPECT_FALSE(std::filesystem::exists(dir / "flight.jsonl"));
        recorder.AfterStep();
    }
    // Input injected between two steps belongs to the coming frame, and the step line closes that
    // frame. Lengths are the floats' values written out as doubles: 0.02f gives
    // 0.019999999552965164.
    const std::string expected =
        "{\"recording\":{}}\n"
        "{\"frame\":0,\"mouse\":[10,20],\"buttons\":1}\n"
        "{\"frame\":0,\"step\":0.019999999552965164}\n"
        "{\"frame\":1,\"touch\":1,\"at\":[1,1],\"phase\":\"down\"}\n"
        "{\"frame\":1,\"touch\":2,\"at\":[1,1],\"phase\":\"down\"}\n"
        "{\"frame\":1,\"touch\":3,\"at\":[1,1],\"phase\":\"down\"}\n"
        "{\"frame\":1,\"app\":\"pause\"}\n"
        "{\"frame\":1,\"step\":0.029999999329447746}\n";
    EXPECT_EQ(ReadFile(dir.path / "rec.jsonl"), expected);
    EXPECT_EQ(ReadFile(dir.path / "flight.jsonl"), expected);
    EXPECT_TRUE(Logged(LogKind::Info, "Flight recorder: the last input was written to " + (dir / "flight.jsonl") +
                                          " on a three-finger tap"));
}

TEST_F(RecordingTest, ErrorsWriteAtTheFrameEndAndAStreamOfThemNotEveryFrame) {
    Scratch dir;
    const std::string file = dir / "flight.jsonl";
    FlightRecorder flight(file, "");
    flight.SetHeader("{\"recording\":{}}\n");
    flight.Append("{\"frame\":0,\"step\":0.5}\n");
    const std::string written = "Flight recorder: the last input was written to " + file + " after an error";
    flight.AfterFrame(0.0);
    EXPECT_EQ(LogCount(LogKind::Info, written), 0) << "no error, no write";
    // The error at 1 s is written; those at 2 and 10.9 s fall within ten seconds of it; 11 s is
    // exactly ten later and writes again; 11.5 s is too soon once more. The recorder learns of the
    // errors from the log by itself.
    for (const double now : {1.0, 2.0, 10.9, 11.0, 11.5}) {
        engine::Log::Error("something broke");
        // Tells something in the first round alone, since the file exists from then on.
        EXPECT_FALSE(std::filesystem::exists(file) && now == 1.0) << "written inside the log call";
        flight.AfterFrame(now);
    }
    EXPECT_EQ(LogCount(LogKind::Info, written), 2) << "at 1 s and at 11 s, ten seconds apart";
    // A request does not wait out the ten seconds: this one comes 0.6 s after the last error.
    flight.Request("on F9");
    flight.AfterFrame(11.6);
    EXPECT_TRUE(Logged(LogKind::Info, "Flight recorder: the last input was written to " + file + " on F9"));
    // Writing replaces the file and does not empty the recorder: after three writes the header and
    // the line are there once.
    EXPECT_EQ(ReadFile(file), "{\"recording\":{}}\n{\"frame\":0,\"step\":0.5}\n");

    FlightRecorder nowhere(dir / "missing/folder/is/a/file.txt/x.jsonl", "");
    // With a file in the folder's place the path cannot be created, so Write must return false and
    // log one error.
    std::ofstream(dir / "missing") << "a file where a folder should be";
    nowhere.SetHeader("{}\n");
    EXPECT_FALSE(nowhere.Write("on F9"));
    EXPECT_EQ(LogCount(LogKind::Error, "Flight recorder: " + (dir / "missing/folder/is/a/file.txt/x.jsonl") +
                                           " cannot be written; the last input on F9 is not kept"),
              1);
}

// How the process ends after the recording is written: by the signal itself;
// in a sanitizer's build the sanitizer reports the crash and ends it its own way.
// GCC tells of AddressSanitizer with __SANITIZE_ADDRESS__, clang with __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECORDING_TEST_ASAN 1
#endif
#endif

bool EndedAsACrash(int status, int signal) {
#if defined(__SANITIZE_ADDRESS__) || defined(RECORDING_TEST_ASAN)
    (void)signal;
    return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
#else
    // WTERMSIG has a meaning only when a signal ended the process, hence the order of the two
    // checks.
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
#endif
}

// The crash handler writes the recording and the log line with write(2) from
// buffers made before, and the process still ends as a crash.
TEST(FlightRecorderCrashTest, ACrashWritesTheRecordingAndStillEndsAsACrash) {
    const auto dir = std::filesystem::temp_directory_path() / ("flight_crash-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "flight.jsonl").string();
    const std::string log = (dir / "game.log").string();
    std::ofstream(log) << "[info] started\n";
    // A signal raised, an abort, and a real bad access (the processor's fault, which happens again on return).
    const std::vector<std::pair<int, bool>> cases = {{SIGSEGV, false}, {SIGABRT, false}, {SIGSEGV, true}};
    for (const auto& [signal, fault] : cases) {
        // A file left by the case before would let this one pass without writing.
        std::filesystem::remove(file);
        // The body runs in a child process, so the crash does not end the test run, and the files
        // show the parent what was written. The predicate checks how the child ended, the pattern
        // what it printed to stderr.
        EXPECT_EXIT(
            {
                FlightRecorder flight(file, log);
                flight.SetHeader("{\"recording\":{}}\n");
                for (int frame = 0; frame < 40000; ++frame) flight.Append(RecordedStepLine(frame, 0.016f));
                if (fault) {
                    // A page the process may not touch.
                    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                    *static_cast<volatile int*>(page) = 1;
                }
                std::raise(signal);
            },
            [expected = signal](int status) { return EndedAsACrash(status, expected); }, "Flight recorder: the last input was written to .*flight.jsonl after a crash");
        const std::string text = ReadFile(file);
        // The frame number is left open, as how far back the text reaches depends on the ring's
        // capacity. What counts is that a frame line follows the header directly and that the
        // newest frame, 39999, is there.
        EXPECT_EQ(text.rfind("{\"recording\":{}}\n{\"frame\":", 0), 0u) << signal;
        EXPECT_NE(text.find("{\"frame\":39999,\"step\":0.01600000075995922}\n"), std::string::npos) << signal;
        EXPECT_EQ(text.back(), '\n');
        EXPECT_NE(ReadFile(log).find("[error] Flight recorder: the last input was written to " + file +
                                     " after a crash (signal " + std::to_string(signal) + ")\n"),
                  std::string::npos)
            << signal;
    }
    std::filesystem::remove_all(dir);
}
