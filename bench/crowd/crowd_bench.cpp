// Headless frame cost in the middle of a run: a leader with a crowd of 100,
// 200, 500 or 1,000 running down a track of coins, groups and obstacles while
// the finger steers every frame. Each size runs a fixed number of frames, so
// its figures compare from run to run; the last one is the same run drawn in
// a window, with the whole crowd in the camera's view on the drawn road.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/content/load_map.h"
#include "game/content/themed_road.h"
#include "game/crowd/control_move.h"
#include "game/crowd/movement.h"
#include "store/game_data.h"
#include "game/level/level_detail.h"
#include "store/time_play.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kGroupSize = 8;
constexpr int kGroupsAbreast = 5;
constexpr int kFrames = 600;

// Where the groups stand when they join: in rows behind the leader, as a
// crowd gathered along the track trails it (most of a big one then out of
// the camera's view), or in rows ahead of it, all in the camera's view.
enum class CrowdPlace { Behind, InView };

struct RunningCrowd {
    engine::World world;
    engine::Ref<Movement> leader;
    engine::Ref<LoadMap> loader;
    int figures = 0;
    CrowdPlace place = CrowdPlace::Behind;

    explicit RunningCrowd(int size, CrowdPlace where = CrowdPlace::Behind) : figures(size), place(where) {
        engine::Log::SetConsoleEnabled(false);
        engine::PlayerPrefs::Close();
        varnok::RegisterScenes(world);
        world.RegisterScene(1, {"bench", [this](engine::World& w) { Build(w); }});
        world.LoadSceneImmediate(1);
        world.Step(1.0f / 60.0f);
        for (engine::GameObject* group : world.FindGameObjectsWithTag("Player")) {
            if (group->transform()->parent() == nullptr && group->name.starts_with("Crowd")) {
                leader->OnTriggerEnter(*group->GetComponent<engine::BoxCollider>());
            }
        }
        loader->LoadDataMap(5, loader->listDataMap);
        ClearTrack();
        world.Step(1.0f / 60.0f);
        leader->PlayGame();
    }

    void Build(engine::World& w) {
        w.CreateGameObject("GameData")->AddComponent<GameData>();
        w.CreateGameObject("TimePlay")->AddComponent<TimePlay>();
        w.CreateGameObject("LevelDetail")->AddComponent<LevelDetail>();
        engine::GameObject* player = w.Instantiate(*w.LoadTemplate("Player"));
        leader = player->GetComponent<Movement>();
        leader->parCoin = w.LoadTemplate("CoinEffect");
        leader->listAddPlayer.emplace_back(player);
        // Groups of eight, and a smaller one for the rest; the leader is one of the figures.
        const int members = figures - 1;
        const int groups = (members + kGroupSize - 1) / kGroupSize;
        for (int i = 0; i < groups; ++i) {
            const int size = std::min(kGroupSize, members - i * kGroupSize);
            engine::GameObject* copy = w.Instantiate(*w.LoadTemplate("Group" + std::to_string(size)));
            copy->name = "Crowd" + std::to_string(i);
            const float row = static_cast<float>(i / kGroupsAbreast) * 1.6f;
            copy->transform()->SetPosition(Vector3(static_cast<float>(i % kGroupsAbreast) * 1.3f - 2.6f, 0.0f,
                                                   place == CrowdPlace::Behind ? -1.5f - row : 1.5f + row));
        }
        // The track of the sixth level; its obstacles and groups are cleared at
        // each restart so the run goes on with the same crowd.
        loader = w.Instantiate(*w.LoadTemplate("MapLoader"))->GetComponent<LoadMap>();
        for (engine::GameObject* limit : {w.CreateGameObject("LimitL"), w.CreateGameObject("LimitR")}) {
            limit->transform()->SetPosition(Vector3(limit->name == "LimitL" ? -3.0f : 3.0f, 0, 0));
        }
        auto* control = w.CreateGameObject("Control")->AddComponent<ControlMove>();
        control->player = player->transform();
        control->tranLimitL = w.Find("LimitL")->transform();
        control->tranLimitR = w.Find("LimitR")->transform();
    }

    // The map's obstacles and groups go, so the whole crowd runs on; its road and coins stay.
    void ClearTrack() {
        engine::Transform* map = loader->ObjectMap->transform();
        for (int i = 0; i < map->childCount(); ++i) {
            engine::GameObject* placed = map->GetChild(i)->gameObject();
            if (!placed->CompareTag("Coin") && !placed->GetComponent<ThemedRoad>()) placed->SetActive(false);
        }
    }

    void Restart() {
        leader->transform()->SetPosition(Vector3(0.0f));
        ClearTrack();
        leader->movingToTarget = true;
    }
};

// CPU time of the calling thread so far, in milliseconds.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Steps the run with the finger swaying, restarting it before the track ends.
// `main_thread_ms` is the frame's CPU time on the thread that steps the world
// (in a window, llvmpipe shades vertices and sets up triangles on it).
void RunSwaying(benchmark::State& state, RunningCrowd& run) {
    auto& input = run.world.GetSystem<engine::InputSystem>();
    run.Restart();
    for (int i = 0; i < 120; ++i) run.world.Step(1.0f / 60.0f);
    int frame = 0;
    const double cpuBefore = ThreadCpuMs();
    for (auto _ : state) {
        // A finger swaying left and right across the screen.
        const float x = 270.0f + 120.0f * std::sin(static_cast<float>(frame) * 0.08f);
        input.InjectTouch(1, Vector2(x, 300.0f), true);
        run.world.Step(1.0f / 60.0f);
        if (++frame % 1500 == 0) {
            state.PauseTiming();
            run.Restart();
            state.ResumeTiming();
        }
    }
    state.counters["main_thread_ms"] = (ThreadCpuMs() - cpuBefore) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["crowd"] = static_cast<double>(run.leader->listAddPlayer.size());
}

void BM_CrowdMidRun(benchmark::State& state) {
    RunningCrowd run(static_cast<int>(state.range(0)));
    RunSwaying(state, run);
}
BENCHMARK(BM_CrowdMidRun)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// The same run drawn in a 540 x 960 window (run it under xvfb-run) through a
// camera riding behind the leader, at the game's distance or three times as
// far, with the whole crowd laid in its view on the map's road. Frames are
// kept for shots (drawn into an image of their own and copied to the window)
// or, with `direct`, drawn straight into the window as the game draws them
// when no script takes shots. Its CPU time is the whole process's, the GL's
// drawing threads included. With VARNOK_BENCH_SHOT=PREFIX each kept run ends
// with PREFIX-SIZE-DISTANCE.png.
void BM_CrowdMidRunWindowed(benchmark::State& state) {
    RunningCrowd run(static_cast<int>(state.range(0)), CrowdPlace::InView);
    const auto distance = static_cast<float>(state.range(1));
    auto& render = run.world.GetSystem<engine::RenderSystem>();
    const auto frames = state.range(2) != 0 ? engine::WindowFrames::Direct : engine::WindowFrames::Kept;
    if (!std::getenv("DISPLAY") || !render.OpenWindow("crowd_bench", 540, 960, 0, frames)) {
        state.SkipWithError("no display");
        return;
    }
    engine::GameObject* eye = run.world.CreateGameObject("Main Camera", run.leader->transform());
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->SetLocalPosition(Vector3(0.0f, 6.43f, -11.0f) * distance);
    eye->transform()->SetLocalEulerAngles(Vector3(25.0f, 0.0f, 0.0f));
    RunSwaying(state, run);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = render.drawCalls();
    state.counters["instances"] = render.instances();
    state.counters["vertices"] = static_cast<double>(render.vertices());
    if (const char* prefix = std::getenv("VARNOK_BENCH_SHOT"); prefix && frames == engine::WindowFrames::Kept) {
        render.SaveScreenshot(std::string(prefix) + "-" + std::to_string(state.range(0)) + "-" +
                              std::to_string(state.range(1)) + ".png");
    }
}
BENCHMARK(BM_CrowdMidRunWindowed)
    ->ArgNames({"figures", "distance", "direct"})
    ->Args({200, 1, 0})
    ->Args({200, 3, 0})
    ->Args({1000, 1, 0})
    ->Args({1000, 1, 1})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
