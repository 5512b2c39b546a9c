#pragma once

// What the benchmarks that launch the real game share: starting it with its
// driver and shader caches in a folder of the launch's own, and the median
// of their figures.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

// Starts `executable` with `args`, its caches in `folder`/cache
// (XDG_CACHE_HOME), its standard output dropped and its log (standard error)
// written to `logFd`, or dropped when that is -1. The process id, or -1 when
// it could not be started.
inline pid_t SpawnGame(const std::string& executable, const std::vector<std::string>& args,
                       const std::filesystem::path& folder, int logFd) {
    std::vector<std::string> words = {executable};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> env = {"XDG_CACHE_HOME=" + (folder / "cache").string()};
    for (char** e = environ; *e; ++e) {
        if (!std::string(*e).starts_with("XDG_CACHE_HOME=")) env.emplace_back(*e);
    }
    std::vector<char*> argv, envp;
    for (auto& w : words) argv.push_back(w.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (logFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, logFd, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The game opens a window: without a display the benchmark is skipped with one line.
inline bool HasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no display: run under xvfb-run -a");
    return false;
}

// The folder under which one run of benchmark `name` keeps its launches' folders.
inline std::filesystem::path LaunchRoot(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("varnok-" + name + "-" + std::to_string(getpid()));
}

// The other build VARNOK_BENCH_BASELINE names, launched by turns with this one; empty without it.
inline std::string BaselineBuild() {
    const char* path = std::getenv("VARNOK_BENCH_BASELINE");
    return path ? path : "";
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace bench_support
