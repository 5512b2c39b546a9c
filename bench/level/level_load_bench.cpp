#include <benchmark/benchmark.h>

#include "app/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// A load of the level scene as the player waits for it: build every object
// of the file (panels, leader, map loader), then the first frame, in which
// the map is laid out and every component starts.
void LoadAndStart(engine::World& world) {
    world.LoadSceneImmediate(kLevelSceneIndex);
    world.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(world.LiveObjects().size());
}

// Every retry and next level: the scene file is already read.
void BM_LevelSceneReload(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    varnok::RegisterScenes(world);
    LoadAndStart(world);
    for (auto _ : state) LoadAndStart(world);
    state.counters["objects"] = static_cast<double>(world.LiveObjects().size());
}
BENCHMARK(BM_LevelSceneReload)->Unit(benchmark::kMillisecond);

// The first load of an app run: the type table, the files and templates read from disk.
void BM_LevelSceneFirstLoad(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        engine::World world;
        varnok::RegisterScenes(world);
        LoadAndStart(world);
    }
}
BENCHMARK(BM_LevelSceneFirstLoad)->Unit(benchmark::kMillisecond);

}  // namespace
