#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/assets.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_pose.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "tests/render/demo_scene.h"
#include "tests/ui/sample_panel.h"

namespace {

using engine::Vector3;

// The level's heaviest moment: a crowd of 300 running figures and 100 turning
// obstacles on the track, under an interface panel.
struct CrowdScene {
    std::vector<engine::ProceduralPose*> poses;
    std::vector<engine::Transform*> obstacles;
    float time = 0.0f;

    explicit CrowdScene(engine::World& world) {
        const auto palette = render_demo::Palette::Bright();
        render_demo::UseDaylight(palette);
        render_demo::MakeCamera(world, Vector3(0, 6.43f, -11));
        render_demo::MakeTrack(world, palette, 400);
        for (int i = 0; i < 300; ++i) {
            const Vector3 at(0.7f * static_cast<float>(i % 15) - 4.9f, 0, 0.7f * static_cast<float>(i / 15));
            poses.push_back(render_demo::MakeFigure(world, palette, at)->GetComponent<engine::ProceduralPose>());
        }
        const char* shapes[] = {"cube", "cylinder", "cube", "cone"};
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* o = world.CreateGameObject("obstacle");
            o->transform()->SetPosition(
                Vector3(static_cast<float>(i % 5) * 1.8f - 3.6f, 0.8f, 25.0f + 3.0f * static_cast<float>(i)));
            o->transform()->SetLocalScale(Vector3(1.4f, 1.6f, 0.6f));
            auto* r = o->AddComponent<engine::MeshRenderer>();
            r->mesh = engine::Meshes::Get(shapes[i % 4]);
            r->SetMaterial(i % 3 == 0 ? palette.stripe : palette.obstacle);
            obstacles.push_back(o->transform());
        }
        ui_testing::BuildSamplePanel(world);
    }

    // Animates the crowd and the obstacles, then runs one frame.
    void Step(engine::World& world) {
        const float dt = 1.0f / 60.0f;
        time += dt;
        for (std::size_t i = 0; i < poses.size(); ++i) poses[i]->normalizedTime = time * 1.6f + 0.37f * static_cast<float>(i);
        for (engine::Transform* o : obstacles) o->Rotate(Vector3(0, 90.0f * dt, 0));
        world.Step(dt);
    }
};

// Each iteration is one whole frame (world step and draw) at 540 x 960, shown
// in a window when there is a display (run it under xvfb-run), else drawn
// off-screen and read back.
void BM_CrowdFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int samples = static_cast<int>(state.range(0));
    engine::World world;
    auto& render = world.GetSystem<engine::RenderSystem>();
    const bool windowed = std::getenv("DISPLAY") != nullptr;
    if (!windowed) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const bool ready = windowed ? render.OpenWindow("render_bench", 540, 960, samples) : render.CreateOffscreen(540, 960, samples);
    if (!ready) {
        state.SkipWithError("no GL context");
        return;
    }
    CrowdScene scene(world);
    for (auto _ : state) {
        scene.Step(world);
        if (!windowed) benchmark::DoNotOptimize(render.ReadPixels());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = render.drawCalls();
    if (const char* shot = std::getenv("VARNOK_BENCH_SHOT")) render.SaveScreenshot(shot);
    engine::RenderSettings::Reset();
}
BENCHMARK(BM_CrowdFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

namespace {

// The same scene simulated with no renderer, as the headless runner runs it.
void BM_CrowdFrameHeadless(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    CrowdScene scene(world);
    for (auto _ : state) scene.Step(world);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::RenderSettings::Reset();
}
BENCHMARK(BM_CrowdFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
