// What recording costs a frame in the window: the shipped level scene in a
// 540 x 960 window (run it under xvfb-run), the crowd running while a finger
// drags across the screen every frame, every frame recorded to the flight
// recorder's memory and to a --record file flushed each frame, as a player's
// run is (argument 1; 0: the flight recorder alone, as every run has it). Each iteration is one frame; inside it the recorder's own work
// (recording the frame's input and length, the file's write and flush, the
// flight recorder's end of frame) is timed apart from the whole frame, both
// as the main thread's CPU time (the simulation, the drawing's calls, the
// swap; a loaded machine's waits count in neither).
// Counters: recorder_us and frame_cpu_ms per frame, their ratio as
// recorder_percent, and the bytes the flight recorder holds at the end.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/scenes/scenes.h"
#include "app/varnok/flight_recorder.h"
#include "app/varnok/game_script_host.h"
#include "app/varnok/game_setup.h"
#include "app/varnok/input_recorder.h"
#include "app/varnok/options.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 900;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Tap(engine::World& world, varnok::GameScriptHost& host, const std::string& target) {
    if (const auto point = host.TapPoint(target)) {
        host.Finger(true, *point);
        world.Step(kFrame);
        host.Finger(false, *point);
        world.Step(kFrame);
    }
}

void BM_RecorderInTheWindow(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("recorder_bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    varnok::Options options;
    options.prefsFile = (dir / "prefs.db").string();
    options.seed = 1;
    options.clock = "2026-12-22T09:30:00";
    varnok::GameSetup::Prepare(options);
    {
        engine::World world;
        varnok::GameSetup::Install(world, options);
        auto& render = world.GetSystem<engine::RenderSystem>();
        if (!std::getenv("DISPLAY") || !render.OpenWindow("recorder_bench", 540, 960)) {
            state.SkipWithError("no display");
            varnok::GameSetup::Shutdown(world);
            return;
        }
        world.LoadSceneImmediate(kBootSceneIndex);
        for (int i = 0; i < 30; ++i) world.Step(kFrame);
        varnok::GameScriptHost host(world, nullptr);
        Tap(world, host, "panelDaily/Card/btnClose");
        Tap(world, host, "btnPlay");

        varnok::FlightRecorder flight((dir / "flight.jsonl").string(), "");
        auto header = [](bool) { return std::optional<std::string>("{\"recording\":{}}\n"); };
        const std::string file = state.range(0) != 0 ? (dir / "recording.jsonl").string() : std::string();
        varnok::InputRecorder recorder(world, flight, header, file);
        auto& input = world.GetSystem<engine::InputSystem>();
        // A finger held down and swaying across the lower half of the screen.
        const auto finger = [](int frame) {
            return engine::Vector2(270.0f + 150.0f * std::sin(static_cast<float>(frame) * 0.05f), 300.0f);
        };
        int frame = 0;
        const double started = ThreadCpuSeconds();
        for (auto _ : state) {
            input.InjectMouse(finger(frame++), engine::InputSystem::kLeftButton);
            recorder.BeforeStep(kFrame);
            world.Step(kFrame);
            recorder.AfterStep();
        }
        const double frameCpu = ThreadCpuSeconds() - started;
        state.counters["flight_bytes"] = static_cast<double>(flight.bytesKept());

        // The recorder's own share of those frames: the same input, lengths
        // and flushes recorded again for as many frames with nothing else
        // around them (a world of its own, never stepped, so only the
        // recorder's work is timed; reading the clock each frame would cost
        // more than that work).
        engine::World bare;
        varnok::FlightRecorder bareFlight((dir / "bare_flight.jsonl").string(), "");
        varnok::InputRecorder bareRecorder(bare, bareFlight, header, file.empty() ? file : file + ".bare");
        auto& bareInput = bare.GetSystem<engine::InputSystem>();
        const double before = ThreadCpuSeconds();
        for (int i = 0; i < frame; ++i) {
            bareInput.InjectMouse(finger(i), engine::InputSystem::kLeftButton);
            bareRecorder.BeforeStep(kFrame);
            bareRecorder.AfterStep();
        }
        const double recorderSeconds = ThreadCpuSeconds() - before;
        state.counters["recorder_us"] = recorderSeconds / frame * 1e6;
        state.counters["frame_cpu_ms"] = frameCpu / frame * 1e3;
        state.counters["recorder_percent"] = 100.0 * recorderSeconds / frameCpu;
        varnok::GameSetup::Shutdown(world);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RecorderInTheWindow)->Arg(0)->Arg(1)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
