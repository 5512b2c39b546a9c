// Headless frame cost of the castle fight on the shipped level scene: a
// crowd of 200 (the leader and 199 members) storms a boss with ten or twenty guards,
// from the first wave through the second and on into the fight, for a fixed
// 1,200 frames (20 s). Each iteration is one frame; the median frame is reported as
// "median_ms" beside the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/battle/defender.h"
#include "game/crowd/movement.h"
#include "game/level/level_detail.h"

namespace {

constexpr int kFigures = 200;
constexpr int kFrames = 1200;
constexpr float kFrame = 1.0f / 60.0f;

struct CastleFight {
    engine::World world;

    explicit CastleFight(int guards) {
        engine::Log::SetConsoleEnabled(false);
        engine::PlayerPrefs::Close();
        engine::Random::InitState(1);
        varnok::RegisterScenes(world);
        world.LoadSceneImmediate(1);
        world.Step(kFrame);
        // The crowd is carried to the square in one go: nothing may stand in its way.
        for (const char* tag : {"Enemy", "Enemy2", "Player", "Coin", "Key"}) {
            for (engine::GameObject* object : world.FindGameObjectsWithTag(tag)) object->SetActive(false);
        }
        LevelDetail& level = *LevelDetail::instance;
        Movement& leader = *level.Player;
        engine::GameObject* figure = world.LoadTemplate("Figure");
        for (int i = 1; i < kFigures; ++i) {
            engine::GameObject* member = world.Instantiate(*figure, leader.transform());
            member->SetTag("IndividualPlayer");
            member->transform()->SetLocalPosition(
                {0.7f * static_cast<float>(i % 9 - 4), 0.0f, -0.7f * static_cast<float>(i / 9 + 1)});
            leader.listAddPlayer.emplace_back(member);
        }
        world.Step(kFrame);
        // A boss who outlasts the run, so every frame is a fighting one.
        level.healDef = 1000000;
        level.numEnemy = guards;
        level.SpawnDeffender();
        level.isSpawnDeffender = true;
        world.Step(kFrame);
        level.MovePlayer(level.posMove.get(), 1);
    }
};

void BM_CastleFight(benchmark::State& state) {
    CastleFight fight(static_cast<int>(state.range(0)));
    std::vector<double> frames;
    frames.reserve(kFrames);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fight.world.Step(kFrame);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    const Defender* boss = LevelDetail::instance ? LevelDetail::instance->deffender.get() : nullptr;
    state.counters["boss_blows"] = boss ? 1000000 - boss->heal : 0;
    state.counters["figures_left"] = static_cast<double>(LevelDetail::instance->Player->listAddPlayer.size());
}

BENCHMARK(BM_CastleFight)->Arg(10)->Arg(20)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
