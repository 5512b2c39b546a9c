// Frame cost of a shipped level with a crowd of 200: the last normal level
// (Map30) as it ships, its obstacles moving, its groups waiting and its coins
// lying on the track, and the leader starting with 199 figures behind him
// while a finger sways him from side to side. The leader himself passes
// through the obstacles (his collider is off) so the run goes on; his crowd
// meets them as it would, they take their share and the groups on the way
// join. When the crowd is down to 100 or the castle is reached the level is
// loaded again (off the clock). Each iteration is one frame; "crowd" is the
// mean crowd over the frames, "restarts" the loads, "farthest" the farthest
// the leader ran, the median frame "median_ms".
// BM_ShippedLevelWindowed draws the same run in a 540 x 960 window (run it
// under xvfb-run); its "fps" counts frames drawn per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/render_system.h"
#include "game/crowd/movement.h"
#include "game/level/level_detail.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 1800;
constexpr int kCrowd = 200;
constexpr int kLeast = 100;
// The stored level whose map is the last normal one.
constexpr int kLastLevel = 29;

struct ShippedLevel {
    engine::World world;
    engine::Ref<Movement> leader;

    ShippedLevel() {
        engine::Log::SetConsoleEnabled(false);
        engine::PlayerPrefs::Close();
        engine::Random::InitState(1);
        varnok::RegisterScenes(world);
        // The boot scene writes the first-run values; then the level is set.
        world.LoadSceneImmediate(kBootSceneIndex);
        for (int i = 0; i < 120 && world.activeSceneIndex() != kLevelSceneIndex; ++i) world.Step(kFrame);
        engine::PlayerPrefs::SetInt("level", kLastLevel);
        Start();
    }

    // Loads the level and sets the leader running with his crowd.
    void Start() {
        world.LoadSceneImmediate(kLevelSceneIndex);
        world.Step(kFrame);
        leader = LevelDetail::instance->Player;
        engine::GameObject* figure = world.LoadTemplate("Figure");
        for (int i = 1; i < kCrowd; ++i) {
            engine::GameObject* member = world.Instantiate(*figure, leader->transform());
            member->SetTag("IndividualPlayer");
            member->transform()->SetLocalPosition(
                {0.7f * static_cast<float>(i % 7 - 3), 0.0f, -0.7f * static_cast<float>(i / 7 + 1)});
            leader->listAddPlayer.emplace_back(member);
        }
        if (auto* body = leader->gameObject()->GetComponent<engine::BoxCollider>()) body->SetEnabled(false);
        leader->PlayGame();
    }

    bool Running() const {
        return leader && leader->movingToTarget && !LevelDetail::instance->isSpawnDeffender &&
               static_cast<int>(leader->listAddPlayer.size()) > kLeast;
    }
};

void RunSwaying(benchmark::State& state, ShippedLevel& level) {
    auto& input = level.world.GetSystem<engine::InputSystem>();
    std::vector<double> frames;
    frames.reserve(kFrames);
    int frame = 0;
    double crowd = 0.0;
    int restarts = 0;
    float farthest = 0.0f;
    for (auto _ : state) {
        const float x = 270.0f + 150.0f * std::sin(static_cast<float>(frame++) * 0.05f);
        input.InjectTouch(1, {x, 300.0f}, true);
        const auto start = std::chrono::steady_clock::now();
        level.world.Step(kFrame);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (level.leader) farthest = std::max(farthest, level.leader->transform()->position().z);
        if (!level.Running()) {
            state.PauseTiming();
            ++restarts;
            input.InjectTouch(1, {x, 300.0f}, false);
            level.Start();
            state.ResumeTiming();
        }
        crowd += level.leader ? static_cast<double>(level.leader->listAddPlayer.size()) : 0.0;
    }
    std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["crowd"] = crowd / static_cast<double>(std::max<std::size_t>(1, frames.size()));
    state.counters["restarts"] = restarts;
    state.counters["farthest"] = farthest;
}

void BM_ShippedLevel(benchmark::State& state) {
    ShippedLevel level;
    RunSwaying(state, level);
}
BENCHMARK(BM_ShippedLevel)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_ShippedLevelWindowed(benchmark::State& state) {
    ShippedLevel level;
    auto& render = level.world.GetSystem<engine::RenderSystem>();
    if (!std::getenv("DISPLAY") || !render.OpenWindow("shipped_level_bench", 540, 960)) {
        state.SkipWithError("no display");
        return;
    }
    RunSwaying(state, level);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShippedLevelWindowed)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
