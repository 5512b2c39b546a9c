// Start-up as a player waits for it: the real executable launched in a
// window, timed from just before the process is made to the moment its log
// says the first frame of the game is on screen ("Start-up: first frame
// shown after ..."; the same line breaks that time down by phase). Run it
// under a display: `xvfb-run -a build/bench/startup/startup_bench`.
//
// FirstRun is a fresh install on a fresh device: no preferences, no shader
// program cache beside them, and an empty driver shader cache
// (XDG_CACHE_HOME points at an empty folder). SecondRun launches again onto
// the folders one earlier launch filled. Each runs a fixed number of
// launches; `median_ms` is the median launch, `game_ms` the median of the
// game's own figure (from the start of main), and the label is the last
// launch's phase line. With VARNOK_BENCH_BASELINE=/path/to/another/varnok
// each iteration also launches that build right after this one, in the same
// conditions, and `baseline_ms` and `ratio` (this build over that one) follow.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/game_launch.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLaunches = 9;
constexpr const char* kFirstFrameLine = "Start-up: first frame shown after ";

struct Launch {
    double milliseconds = 0;  // from before the spawn to the first-frame line
    double gameMilliseconds = 0;  // the game's own figure, from the start of main
    std::string line;
};

// One launch of the game into `folder` (its preferences and caches), run for
// `seconds` of its clock. Nothing when it does not start or never says its
// first frame is shown.
std::optional<Launch> LaunchGame(const std::string& executable, const fs::path& folder, const std::string& seconds) {
    // Both ends close in the child; its copy of the write end as standard error stays open.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = bench_support::SpawnGame(executable, {"--seconds", seconds, "--prefs", (folder / "prefs.db").string()},
                                               folder, pipeEnds[1]);
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }
    std::optional<Launch> launch;
    FILE* output = fdopen(pipeEnds[0], "r");
    char buffer[4096];
    while (output && std::fgets(buffer, sizeof buffer, output)) {
        const std::string text(buffer);
        const std::size_t at = text.find(kFirstFrameLine);
        if (launch || at == std::string::npos) continue;  // read on to the end, so the game never blocks
        launch = Launch{std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                        std::atof(text.c_str() + at + std::char_traits<char>::length(kFirstFrameLine)),
                        text.substr(at, text.find_last_not_of('\n') + 1 - at)};
    }
    if (output) std::fclose(output);
    int status = 0;
    waitpid(pid, &status, 0);
    return launch;
}

using bench_support::Median;

// The launches of one build, in folders of its own under `root`.
struct Series {
    Series(std::string build, fs::path folder) : executable(std::move(build)), root(std::move(folder)) {}

    std::string executable;
    fs::path root;
    std::vector<double> times;
    std::vector<double> gameTimes;
    std::string line;

    // `primed`: one untimed launch first fills the folder, as a player's
    // first session does (long enough for everything made after the first frame).
    std::optional<Launch> Next(bool primed, int run) {
        const fs::path folder = root / std::to_string(primed ? 0 : run);
        if (!primed || !fs::exists(folder)) {
            fs::remove_all(folder);
            fs::create_directories(folder);
            if (primed && !LaunchGame(executable, folder, "2")) return std::nullopt;
        }
        std::optional<Launch> launch = LaunchGame(executable, folder, "0.02");
        if (!primed) fs::remove_all(folder);
        if (!launch) return std::nullopt;
        times.push_back(launch->milliseconds);
        gameTimes.push_back(launch->gameMilliseconds);
        line = launch->line;
        return launch;
    }
};

void RunLaunches(benchmark::State& state, bool primed) {
    if (!bench_support::HasDisplay(state)) return;
    const fs::path root = bench_support::LaunchRoot("startup-bench");
    Series ours(VARNOK_EXECUTABLE, root / "build");
    std::optional<Series> baseline;
    if (const std::string other = bench_support::BaselineBuild(); !other.empty()) baseline.emplace(other, root / "baseline");
    int run = 0;
    for (auto _ : state) {
        const std::optional<Launch> launch = ours.Next(primed, run);
        if (!launch || (baseline && !baseline->Next(primed, run))) {
            state.SkipWithError("the game did not start or never said its first frame was shown");
            break;
        }
        state.SetIterationTime(launch->milliseconds / 1000.0);
        ++run;
    }
    fs::remove_all(root);
    state.counters["median_ms"] = Median(ours.times);
    state.counters["game_ms"] = Median(ours.gameTimes);
    if (baseline) {
        state.counters["baseline_ms"] = Median(baseline->times);
        state.counters["ratio"] = Median(ours.times) / std::max(1e-9, Median(baseline->times));
    }
    state.SetLabel(ours.line);
}

void BM_StartFirstRun(benchmark::State& state) { RunLaunches(state, false); }
BENCHMARK(BM_StartFirstRun)->Iterations(kLaunches)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartSecondRun(benchmark::State& state) { RunLaunches(state, true); }
BENCHMARK(BM_StartSecondRun)->Iterations(kLaunches)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
