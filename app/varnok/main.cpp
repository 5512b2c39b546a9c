/*
 * Runs the game from the command line, with a window or headless. The options are parsed and
 * checked first, then the process is prepared, the world is made and filled, and an optional
 * script is connected to it through a host. One of two runners drives the frames, and both paths
 * end in the same shutdown. The exit code is 2 for a command line that was not understood, 1 when
 * there is no display or no window could be opened, and 0 otherwise.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/varnok/game_script_host.h"
#include "app/varnok/game_setup.h"
#include "app/varnok/headless_runner.h"
#include "app/varnok/options.h"
#include "app/varnok/script.h"
#include "app/varnok/script_player.h"
#include "app/varnok/startup_timeline.h"
#include "app/varnok/window_runner.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace {

// Lets the signal handler, which takes no context, reach the headless runner; null while none is
// running.
varnok::HeadlessRunner* activeRunner = nullptr;

void OnInterrupt(int) {
    if (activeRunner) activeRunner->Stop();
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    varnok::StartupTimeline timeline;
    const varnok::ParseResult parsed = varnok::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "varnok: %s\n\n%s", parsed.error.c_str(), varnok::UsageText().c_str());
        return 2;
    }
    const varnok::Options& options = parsed.options;
    // Answered before the display test, so the help also works on a machine without a display.
    if (options.help) {
        std::printf("%s", varnok::UsageText().c_str());
        return 0;
    }
    if (!options.headless && !HasDisplay()) {
        std::fprintf(stderr, "varnok: no display found. Run `varnok --headless` to play without a window.\n");
        return 1;
    }
    // Off-screen frames need no display server at all.
    if (options.headless && options.render) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    varnok::GameSetup::Prepare(options);
    engine::World world;
    varnok::GameSetup::Install(world, options);
    auto& renderer = world.GetSystem<engine::RenderSystem>();
    timeline.Mark("setup");

    // Holds the renderer by reference, so the world must outlive the host. Without a device it
    // returns false and the host logs the missed shot.
    varnok::GameScriptHost host(world, [&renderer](const std::string& file) {
        return renderer.hasDevice() && renderer.SaveScreenshot(file);
    });
    std::unique_ptr<varnok::ScriptPlayer> script;
    if (!options.scriptFile.empty()) {
        script = std::make_unique<varnok::ScriptPlayer>(varnok::LoadScript(options.scriptFile), host);
    }

    long frames = 0;
    int exitCode = 0;
    if (options.headless) {
        // A failure here does not end the run; the game plays on without pictures.
        if (options.render && !renderer.CreateOffscreen(options.windowWidth, options.windowHeight)) {
            engine::Log::Error("No off-screen renderer: shots will be skipped");
        }
        varnok::HeadlessRunner runner(world);
        activeRunner = &runner;
        std::signal(SIGINT, OnInterrupt);
        std::signal(SIGTERM, OnInterrupt);
        engine::Log::Info("Varnok starting headless");
        frames = runner.Run(options.seconds, script.get());
        // The runner dies with this block, so a signal arriving later must find null.
        activeRunner = nullptr;
    } else {
        varnok::WindowRunner runner(world, options, &timeline);
        frames = runner.Run(options.seconds, script.get());
        if (runner.windowFailed()) {
            std::fprintf(stderr, "varnok: no window could be opened. Run `varnok --headless` to play without one.\n");
            exitCode = 1;
        }
    }
    engine::Log::Info("Varnok stopped after " + std::to_string(frames) + " frames");
    varnok::GameSetup::Shutdown(world);
    return exitCode;
}
