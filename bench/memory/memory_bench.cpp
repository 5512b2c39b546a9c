// The window's peak resident memory on level 30, as a player's phone would
// feel it: the real executable launched in a window on a store that stands at
// level 30, closing the daily panel, tapping Play and steering past the first
// obstacles and through two groups for 14 seconds of the game's clock (a
// scripted run steps fixed frames, so every launch plays the same frames).
// Run it under a display: `xvfb-run -a build/bench/memory/memory_bench`.
//
// `peak_mb` is the process's peak resident set (the kernel's high-water mark,
// VmHWM, read through wait4 when it ends), the median of the launches. While
// it runs /proc/PID/smaps is read every 50 ms, and at the largest sample the
// resident memory is split (median over launches): `heap_mb` (the brk heap),
// `anon_mb` (other anonymous memory: large allocations, the other threads'
// malloc arenas, stacks), `gl_driver_mb` (the GL driver's files: the DRI
// module and the LLVM library software GL maps) and `libraries_mb` (every
// other file: the program, its libraries, shared memory).
//
// With VARNOK_BENCH_BASELINE=/path/to/another/varnok each iteration also
// launches that build right after this one, in the same conditions, and
// `baseline_peak_mb`, `baseline_heap_mb` and `baseline_anon_mb` follow.
//
// FirstRun is a fresh install: no preferences beside the level, no shader
// program cache, an empty driver shader cache. SecondRun launches onto the
// folders one earlier launch filled (the usual start of a player's day).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/game_launch.h"
#include "engine/prefs/player_prefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLaunches = 5;
constexpr const char* kSeconds = "14";

constexpr const char* kScript = R"({"t": 0.5, "tap": "panelDaily/Card/btnClose"}
{"t": 1.0, "tap": "btnPlay"}
{"t": 2.5, "drag": {"from": [0.5, 0.7], "to": [0.7, 0.7], "seconds": 0.4}}
{"t": 6.0, "drag": {"from": [0.7, 0.7], "to": [0.3, 0.7], "seconds": 0.5}}
)";

// Resident kilobytes by kind of mapping.
struct Split {
    long heap = 0;
    long anon = 0;
    long driver = 0;
    long libraries = 0;
    long Total() const { return heap + anon + driver + libraries; }
};

std::optional<Split> ReadSplit(pid_t pid) {
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    if (!smaps) return std::nullopt;
    Split split;
    long* kind = nullptr;
    std::string line;
    bool any = false;
    while (std::getline(smaps, line)) {
        if (line.empty()) continue;
        if (line.starts_with("Rss:")) {
            if (kind) *kind += std::atol(line.c_str() + 4);
            any = true;
            continue;
        }
        // A mapping's header: "start-end perms offset dev inode [path]"; field lines start with a capital.
        if (!std::isxdigit(static_cast<unsigned char>(line[0])) || line.find('-') == std::string::npos ||
            line.find(':') < line.find(' ')) {
            continue;
        }
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, path;
        fields >> range >> perms >> offset >> device >> inode;
        std::getline(fields >> std::ws, path);
        if (path == "[heap]") {
            kind = &split.heap;
        } else if (path.empty() || path.starts_with('[')) {
            kind = &split.anon;
        } else if (path.find("/dri/") != std::string::npos || path.find("libLLVM") != std::string::npos) {
            kind = &split.driver;
        } else {
            kind = &split.libraries;
        }
    }
    if (!any) return std::nullopt;
    return split;
}

struct Launch {
    double peakMb = 0;
    Split atLargest;
};

// One launch into `folder` (its preferences and caches); nothing when it does
// not start or does not end well.
std::optional<Launch> LaunchGame(const std::string& executable, const fs::path& folder) {
    const std::string prefs = (folder / "prefs.db").string();
    const std::string script = (folder / "level30.jsonl").string();
    std::ofstream(script) << kScript;
    const pid_t pid = bench_support::SpawnGame(
        executable, {"--window", "540x960", "--seconds", kSeconds, "--prefs", prefs, "--script", script}, folder, -1);
    if (pid < 0) return std::nullopt;

    Launch launch;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t ended = wait4(pid, &status, WNOHANG, &usage);
        if (ended == pid) break;
        if (ended < 0) return std::nullopt;
        if (const std::optional<Split> split = ReadSplit(pid); split && split->Total() > launch.atLargest.Total()) {
            launch.atLargest = *split;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    launch.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return launch;
}

// A store past its first run that stands at level 30 (the stored level counts from 0).
void WriteLevel30Store(const fs::path& folder) {
    engine::PlayerPrefs::Open((folder / "prefs.db").string());
    engine::PlayerPrefs::SetInt("_FirstTime", 0);
    engine::PlayerPrefs::SetInt("Item0", 1);
    engine::PlayerPrefs::SetInt("level", 29);
    engine::PlayerPrefs::SetInt("levelChoose", 30);
    engine::PlayerPrefs::SetInt("damage", 10);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
}

using bench_support::Median;

// The launches of one build, in folders of its own under `root`, and their figures.
struct Series {
    Series(std::string build, fs::path folder) : executable(std::move(build)), root(std::move(folder)) {}

    std::string executable;
    fs::path root;
    std::vector<double> peak, heap, anon, driver, libraries;

    // `primed`: one launch first fills the folder, as a player's first session does.
    bool Next(bool primed, int run) {
        const fs::path folder = root / std::to_string(primed ? 0 : run);
        if (!primed || !fs::exists(folder)) {
            fs::remove_all(folder);
            fs::create_directories(folder);
            WriteLevel30Store(folder);
            if (primed && !LaunchGame(executable, folder)) return false;
        }
        const std::optional<Launch> launch = LaunchGame(executable, folder);
        if (!primed) fs::remove_all(folder);
        if (!launch) return false;
        peak.push_back(launch->peakMb);
        heap.push_back(launch->atLargest.heap / 1024.0);
        anon.push_back(launch->atLargest.anon / 1024.0);
        driver.push_back(launch->atLargest.driver / 1024.0);
        libraries.push_back(launch->atLargest.libraries / 1024.0);
        return true;
    }
};

void RunLaunches(benchmark::State& state, bool primed) {
    if (!bench_support::HasDisplay(state)) return;
    const fs::path root = bench_support::LaunchRoot("memory-bench");
    Series ours(VARNOK_EXECUTABLE, root / "build");
    std::optional<Series> baseline;
    if (const std::string other = bench_support::BaselineBuild(); !other.empty()) baseline.emplace(other, root / "baseline");
    int run = 0;
    for (auto _ : state) {
        if (!ours.Next(primed, run) || (baseline && !baseline->Next(primed, run))) {
            state.SkipWithError("the game did not start or did not end well");
            break;
        }
        ++run;
    }
    fs::remove_all(root);
    const auto [least, most] = std::minmax_element(ours.peak.begin(), ours.peak.end());
    state.counters["peak_mb"] = Median(ours.peak);
    state.counters["peak_min_mb"] = least == ours.peak.end() ? 0.0 : *least;
    state.counters["peak_max_mb"] = most == ours.peak.end() ? 0.0 : *most;
    state.counters["heap_mb"] = Median(ours.heap);
    state.counters["anon_mb"] = Median(ours.anon);
    state.counters["gl_driver_mb"] = Median(ours.driver);
    state.counters["libraries_mb"] = Median(ours.libraries);
    if (baseline) {
        state.counters["baseline_peak_mb"] = Median(baseline->peak);
        state.counters["baseline_heap_mb"] = Median(baseline->heap);
        state.counters["baseline_anon_mb"] = Median(baseline->anon);
    }
}

void BM_Level30PeakFirstRun(benchmark::State& state) { RunLaunches(state, false); }
BENCHMARK(BM_Level30PeakFirstRun)->Iterations(kLaunches)->Unit(benchmark::kSecond);

void BM_Level30PeakSecondRun(benchmark::State& state) { RunLaunches(state, true); }
BENCHMARK(BM_Level30PeakSecondRun)->Iterations(kLaunches)->Unit(benchmark::kSecond);

}  // namespace
