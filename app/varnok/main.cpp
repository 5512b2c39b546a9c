#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/varnok/game_script_host.h"
#include "app/varnok/flight_recorder.h"
#include "app/varnok/game_setup.h"
#include "app/varnok/headless_runner.h"
#include "app/varnok/input_recorder.h"
#include "app/varnok/options.h"
#include "app/varnok/prefs_dump.h"
#include "app/varnok/recording_header.h"
#include "app/varnok/replay_start.h"
#include "app/varnok/script.h"
#include "app/varnok/script_player.h"
#include "app/varnok/simulation_times.h"
#include "app/varnok/startup_timeline.h"
#include "app/varnok/window_runner.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/display.h"
#include "engine/platform/gl_driver_warmup.h"
#include "engine/platform/page_value.h"
#include "engine/platform/persistent_storage.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/render_system.h"

namespace {

varnok::HeadlessRunner* activeRunner = nullptr;
// Set by the window run's end, which in a browser comes after main() returned.
int exitCode = 0;

void OnInterrupt(int) {
    if (activeRunner) activeRunner->Stop();
}

// The flight recorder's file: beside the log, or else beside the stored progress.
std::string FlightFile(const varnok::Options& options) {
    namespace fs = std::filesystem;
    if (!options.logFile.empty()) {
        const fs::path log(options.logFile);
        return (log.parent_path() / (log.stem().string() + ".flight.jsonl")).string();
    }
    fs::path folder = engine::PlayerPrefs::Path().empty() ? fs::path(engine::PersistentStorage::Folder())
                                                           : fs::path(engine::PlayerPrefs::Path()).parent_path();
    std::error_code ec;
    if (folder.empty()) folder = fs::temp_directory_path(ec);
    return (folder / "varnok-flight.jsonl").string();
}

// What one run of the game holds: the world with the game installed, the
// script host and the script, and the recorders of what the player does. A
// window run keeps it until the run's end, which in a browser comes long
// after main() returned.
struct Session {
    Session(const varnok::Options& options, std::shared_future<std::string> dataHash)
        : host(world, [this](const std::string& file) {
              return world.GetSystem<engine::RenderSystem>().hasDevice() &&
                     world.GetSystem<engine::RenderSystem>().SaveScreenshot(file);
          }) {
        varnok::GameSetup::Install(world, options);
        if (!options.scriptFile.empty()) {
            script = std::make_unique<varnok::ScriptPlayer>(varnok::LoadScript(options.scriptFile), host);
        }
        flight = std::make_unique<varnok::FlightRecorder>(FlightFile(options), options.logFile);
        // The start as it is now, before the game writes anything; the data
        // folder's hash when the first frame needs it.
        auto header = std::make_shared<nlohmann::json>(varnok::RecordingHeader(options, ""));
        recorder = std::make_unique<varnok::InputRecorder>(
            world, *flight,
            [header, dataHash](bool wait) -> std::optional<std::string> {
                if (!wait && dataHash.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
                (*header)["recording"]["dataHash"] = dataHash.get();
                return header->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
            },
            options.recordFile);
    }
    void Finish(long frames) {
        engine::Log::Info("Varnok stopped after " + std::to_string(frames) + " frames");
        varnok::GameSetup::Shutdown(world);
    }

    engine::World world;
    varnok::GameScriptHost host;
    std::unique_ptr<varnok::ScriptPlayer> script;
    std::unique_ptr<varnok::FlightRecorder> flight;
    std::unique_ptr<varnok::InputRecorder> recorder;
};

// Runs the window until it ends, its session owned by the run's end.
void RunWindow(std::unique_ptr<Session> made, const varnok::Options& options, varnok::StartupTimeline& timeline) {
    std::shared_ptr<Session> session = std::move(made);
    auto times = options.frameTimesFile.empty() ? nullptr : std::make_shared<varnok::SimulationTimes>();
    auto runner = std::make_shared<varnok::WindowRunner>(session->world, options, &timeline, times.get());
    runner->SetFrameListener(session->recorder.get());
    runner->SetFunctionKeyHandler([flight = session->flight.get()](int n) {
        if (n == 9) flight->Request("on F9");
    });
    // The page's window.varnok reads these.
    auto dump = std::make_shared<engine::PageValue>("dump", [session] {
        const auto state = session->host.State();
        return state ? varnok::DumpText(*state) : std::string("null");
    });
    auto frames = std::make_shared<engine::PageValue>(
        "frames", [runner = runner.get()] { return std::to_string(runner->framesDrawn()); });
    auto stats = std::make_shared<engine::PageValue>(
        "stats", [times] { return times ? times->ToJson() : std::string("null"); });
    runner->Run(options.seconds, session->script.get(), [session, runner, dump, frames, stats, times,
                                                         file = options.frameTimesFile]() mutable {
        dump.reset();
        frames.reset();
        stats.reset();
        if (times) times->Write(file);
        if (runner->windowFailed()) {
            std::fprintf(stderr, "varnok: no window could be opened. Run `varnok --headless` to play without one.\n");
            exitCode = 1;
        }
        session->Finish(runner->frames());
    });
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // One malloc arena for every thread. glibc gives each thread that
    // allocates while another holds the lock an arena of its own, and the
    // software GL's drawing threads (one a processor) each kept one, about
    // 3 MB resident in all; they allocate too rarely to wait on each other.
    mallopt(M_ARENA_MAX, 1);
#endif
    // Static: a window run in a browser ends after main() has returned.
    static varnok::StartupTimeline timeline;
    static const varnok::ParseResult parsed =
        varnok::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "varnok: %s\n\n%s", parsed.error.c_str(), varnok::UsageText().c_str());
        return 2;
    }
    static varnok::Options options = parsed.options;
    if (options.help) {
        std::printf("%s", varnok::UsageText().c_str());
        return 0;
    }
    if (!options.headless && !engine::HasDisplay()) {
        std::fprintf(stderr, "varnok: no display found. Run `varnok --headless` to play without a window.\n");
        return 1;
    }
    // Off-screen frames need no display server at all.
    if (options.headless && options.render) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    // A recording replays from where it was recorded; every run starts from a
    // seed and a clock it can name in its own recording.
    static std::optional<varnok::ReplayStart> replay = varnok::ReplayStart::Read(options.scriptFile);
    if (replay) replay->Adjust(options);
    varnok::PinStart(options);
    // The window's GL driver loads on a worker thread while the game sets
    // up and plays its boot frame.
    if (!options.headless) engine::StartGlDriverWarmUp();
    varnok::GameSetup::Prepare(options);
    const std::shared_future<std::string> dataHash =
        std::async(std::launch::async, varnok::DataFolderHash, engine::DataFolder::Path()).share();
    if (replay) replay->Apply(dataHash.get());
    auto session = std::make_unique<Session>(options, dataHash);
    timeline.Mark("setup");

    if (!options.headless) {
        RunWindow(std::move(session), options, timeline);
        return exitCode;
    }
    auto& renderer = session->world.GetSystem<engine::RenderSystem>();
    if (options.render && !renderer.CreateOffscreen(options.windowWidth, options.windowHeight)) {
        engine::Log::Error("No off-screen renderer: shots will be skipped");
    }
    varnok::SimulationTimes times;
    varnok::HeadlessRunner runner(session->world, options.frameTimesFile.empty() ? nullptr : &times);
    runner.SetFrameListener(session->recorder.get());
    activeRunner = &runner;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    engine::Log::Info("Varnok starting headless");
    const long frames = runner.Run(options.seconds, session->script.get());
    activeRunner = nullptr;
    if (!options.frameTimesFile.empty()) times.Write(options.frameTimesFile);
    session->Finish(frames);
    return exitCode;
}
