#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/content/load_map.h"
#include "game/content/traps/button_active_trap.h"

namespace {

// The moving obstacle and trap templates of the shipped loader list (they
// carry the Obstacles mark): every mover, rotator, sequencer and trap kind.
std::vector<engine::GameObject*> MovingTemplates(engine::World& world) {
    std::vector<engine::GameObject*> out;
    engine::GameObject* loader = world.LoadTemplate("MapLoader");
    for (const auto& entry : loader->GetComponent<LoadMap>()->listObjectTmp) {
        engine::GameObject* t = entry->gameObject();
        if (t->GetComponent<Obstacles>()) out.push_back(t);
    }
    return out;
}

// 200 obstacles of mixed kinds, all moving, laid along a long track, and the
// headless frame that runs them: their tweens, delayed calls, routines and
// physics steps with their colliders, without drawing.
void BM_TwoHundredMovingObstacles(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    varnok::RegisterScenes(world);
    const std::vector<engine::GameObject*> kinds = MovingTemplates(world);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.Instantiate(*kinds[static_cast<std::size_t>(i) % kinds.size()],
                          engine::Vector3(0.0f, 0.0f, 12.0f * static_cast<float>(i)), engine::IdentityRotation());
    }
    // Started, and past the start delays, so every kind is in its cycle.
    for (int i = 0; i < 600; ++i) world.Step(1.0f / 60.0f);
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(1.0f / 60.0f);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
    state.counters["kinds"] = static_cast<double>(kinds.size());
}
BENCHMARK(BM_TwoHundredMovingObstacles)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace
