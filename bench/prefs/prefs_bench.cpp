#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace {

// A store file in a private temporary folder, removed with it.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnok-prefs-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        store = engine::PrefsStore::Open(dir_ + "/prefs.db");
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    std::unique_ptr<engine::PrefsStore> store;

private:
    std::string dir_;
};

// One set on a file store with the game's first-run keys present. Besides the
// mean, reports the median and the 99th percentile of single sets, since the
// log's periodic checkpoint makes a few sets much slower than the rest.
void BM_PrefsSet(benchmark::State& state) {
    BenchStore bench;
    for (int i = 0; i < 20; ++i) bench.store->SetInt("key" + std::to_string(i), i);
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bench.store->SetInt("coin", ++value);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_PrefsSet)->Unit(benchmark::kMicrosecond);

// 1,000 gets of present keys of all three types on a file store, as the
// game's getters would make them.
void BM_Prefs1000Gets(benchmark::State& state) {
    BenchStore bench;
    std::vector<std::string> ints, floats;
    for (int i = 0; i < 20; ++i) {
        ints.push_back("int" + std::to_string(i));
        floats.push_back("float" + std::to_string(i));
        bench.store->SetInt(ints.back(), i);
        bench.store->SetFloat(floats.back(), 0.5f);
    }
    bench.store->SetString("timeReward", "2024-05-01 10:00:00");
    for (auto _ : state) {
        for (std::size_t i = 0; i < 1000; ++i) {
            switch (i % 4) {
                case 0: benchmark::DoNotOptimize(bench.store->GetFloat(floats[i % 20])); break;
                case 1: benchmark::DoNotOptimize(bench.store->GetString("timeReward")); break;
                default: benchmark::DoNotOptimize(bench.store->GetInt(ints[i % 20])); break;
            }
        }
    }
}
BENCHMARK(BM_Prefs1000Gets)->Unit(benchmark::kMicrosecond);

}  // namespace
