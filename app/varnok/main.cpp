#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/varnok/headless_runner.h"
#include "app/varnok/options.h"
#include "app/varnok/scenes.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"

namespace {

varnok::HeadlessRunner* activeRunner = nullptr;

void OnInterrupt(int) {
    if (activeRunner) activeRunner->Stop();
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    const varnok::ParseResult parsed = varnok::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "varnok: %s\n\n%s", parsed.error.c_str(), varnok::UsageText().c_str());
        return 2;
    }
    const varnok::Options& options = parsed.options;
    if (options.help) {
        std::printf("%s", varnok::UsageText().c_str());
        return 0;
    }
    if (!options.headless) {
        if (!HasDisplay()) {
            std::fprintf(stderr, "varnok: no display found. Run `varnok --headless` to play without a window.\n");
        } else {
            std::fprintf(stderr, "varnok: this build has no window runner yet. Run `varnok --headless`.\n");
        }
        return 1;
    }

    if (!options.logFile.empty()) engine::Log::AddSink(engine::MakeFileLogSink(options.logFile));
    if (options.seed) engine::Random::InitState(*options.seed);

    engine::PlayerPrefs::Open(options.prefsFile);
    engine::World world;
    varnok::RegisterScenes(world, options.dataDir);
    varnok::HeadlessRunner runner(world);
    activeRunner = &runner;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    engine::Log::Info("Varnok starting headless");
    const long frames = runner.Run(options.seconds);
    engine::Log::Info("Varnok stopped after " + std::to_string(frames) + " frames");
    activeRunner = nullptr;
    engine::PlayerPrefs::Close();
    return 0;
}
