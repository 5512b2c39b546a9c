// Whole frames at 540 x 960 on this machine's GL (Mesa llvmpipe under Xvfb
// or with SDL's off-screen driver):
//   build/bench/render/render_bench --benchmark_repetitions=5
// BM_LitCubes draws 1,000 lit cubes under sky and fog through the engine and,
// in the same iteration, the same picture with GL alone (the cubes in view in
// one instanced draw of a cube sharing its corners,
// bench/render/raw_instanced_draw.h), and prints both and their ratio. It
// fails when the two drew a different number of cubes or pictures that differ.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "bench/render/raw_instanced_draw.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_pose.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "tests/render/demo_scene.h"
#include "tests/ui/sample_panel.h"

namespace {

using engine::Vector3;

constexpr int kWarmUpFrames = 30;

// The level's heaviest moment: a crowd of 300 running figures and 100 turning
// obstacles on the track, under an interface panel. With `changingPanel` two
// of its labels change every frame, as a running timer and a counter do.
struct CrowdScene {
    std::vector<engine::ProceduralPose*> poses;
    std::vector<engine::Transform*> obstacles;
    ui_testing::SamplePanel panel{};
    bool changingPanel = false;
    int frame = 0;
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
        panel = ui_testing::BuildSamplePanel(world);
    }

    // Animates the crowd and the obstacles, then runs one frame.
    void Step(engine::World& world) {
        const float dt = 1.0f / 60.0f;
        time += dt;
        for (std::size_t i = 0; i < poses.size(); ++i) poses[i]->normalizedTime = time * 1.6f + 0.37f * static_cast<float>(i);
        for (engine::Transform* o : obstacles) o->Rotate(Vector3(0, 90.0f * dt, 0));
        if (changingPanel) {
            ++frame;
            char clock[16];
            std::snprintf(clock, sizeof clock, "%02d:%05.2f", frame / 3600, static_cast<float>(frame % 3600) / 60.0f);
            panel.title->text = clock;
            panel.body->text = "Coins " + std::to_string(frame);
        }
        world.Step(dt);
    }
};

// Each iteration is one whole frame (world step and draw) at 540 x 960, shown
// in a window when there is a display (run it under xvfb-run), else drawn
// off-screen and read back; with or without multisampling, and with the
// panel unchanged or with labels that change every frame, and in a window
// either kept for shots (each frame drawn into an image of its own and copied
// to the window) or, as the game draws when no script takes shots, straight
// into the window (`direct`, no multisampling). Its CPU time is the
// whole process's, the GL's drawing threads included: the work a frame takes,
// which a busy machine stretches less than the time it waits for.
void BM_CrowdFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int samples = static_cast<int>(state.range(0));
    engine::World world;
    auto& render = world.GetSystem<engine::RenderSystem>();
    const bool windowed = std::getenv("DISPLAY") != nullptr;
    if (!windowed) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto frames = state.range(2) != 0 ? engine::WindowFrames::Direct : engine::WindowFrames::Kept;
    const bool ready = windowed ? render.OpenWindow("render_bench", 540, 960, samples, frames)
                                : render.CreateOffscreen(540, 960, samples);
    if (!ready) {
        state.SkipWithError("no GL context");
        return;
    }
    CrowdScene scene(world);
    scene.changingPanel = state.range(1) != 0;
    // The first frame compiles the GL's shaders (half a second on llvmpipe);
    // a player pays that once, so it stays out of the frame time.
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Step(world);
    for (auto _ : state) {
        scene.Step(world);
        if (!windowed) benchmark::DoNotOptimize(render.ReadPixels());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = render.drawCalls();
    state.counters["instances"] = render.instances();
    state.counters["vertices"] = static_cast<double>(render.vertices());
    if (const char* shot = std::getenv("VARNOK_BENCH_SHOT"); shot && frames == engine::WindowFrames::Kept) {
        render.SaveScreenshot(shot);
    }
    engine::RenderSettings::Reset();
}
BENCHMARK(BM_CrowdFrame)
    ->ArgNames({"samples", "changing_panel", "direct"})
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({0, 0, 1})
    ->Args({0, 1, 1})
    ->Args({4, 0, 0})
    ->Args({4, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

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

// The renderer's own CPU share of that frame, with no GL: poses applied,
// world matrices worked out and the surfaces laid out into draws.
void BM_CrowdQueue(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    CrowdScene scene(world);
    auto& render = world.GetSystem<engine::RenderSystem>();
    engine::RenderQueue queue;
    for (auto _ : state) {
        scene.Step(world);
        render.BuildQueue(*render.MainCamera(), queue, 540.0f / 960.0f);
    }
    state.counters["instances"] = static_cast<double>(queue.instances().size());
    engine::RenderSettings::Reset();
}
BENCHMARK(BM_CrowdQueue)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// 1,000 cubes in ten colours, 25 abreast, each turning about its own axis.
struct CubeField {
    static constexpr int kCubes = 1000;
    std::vector<engine::Transform*> cubes;
    std::vector<std::shared_ptr<engine::Material>> looks;
    engine::Camera* camera = nullptr;
    float time = 0.0f;

    explicit CubeField(engine::World& world) {
        render_demo::UseDaylight(render_demo::Palette::Bright());
        camera = render_demo::MakeCamera(world, Vector3(0, 8, -12))->GetComponent<engine::Camera>();
        for (int i = 0; i < 10; ++i) {
            const float hue = static_cast<float>(i) / 10.0f;
            looks.push_back(std::make_shared<engine::Material>(
                "Cube" + std::to_string(i), engine::Color{0.3f + 0.7f * hue, 0.9f - 0.6f * hue, 0.5f, 1.0f}));
        }
        for (int i = 0; i < kCubes; ++i) {
            engine::GameObject* o = world.CreateGameObject("cube");
            o->transform()->SetPosition(Vector3(static_cast<float>(i % 25) * 1.2f - 14.4f, 0.5f, static_cast<float>(i / 25) * 1.2f));
            o->transform()->SetLocalScale(Vector3(0.7f));
            auto* r = o->AddComponent<engine::MeshRenderer>();
            r->mesh = engine::Meshes::Get("cube");
            r->SetMaterial(looks[static_cast<std::size_t>(i % 10)]);
            cubes.push_back(o->transform());
        }
    }

    float Angle(std::size_t i) const { return time * 90.0f + static_cast<float>(i) * 7.0f; }

    void Advance(float dt) {
        time += dt;
        for (std::size_t i = 0; i < cubes.size(); ++i) cubes[i]->SetLocalEulerAngles(Vector3(0, Angle(i), 0));
    }

    // The same cubes as the raw side draws them.
    void Instances(std::vector<render_bench::Instance>& out) const {
        out.clear();
        for (std::size_t i = 0; i < cubes.size(); ++i) {
            glm::mat4 m = glm::translate(glm::mat4(1.0f), cubes[i]->position());
            m *= glm::mat4_cast(cubes[i]->localRotation());
            m = glm::scale(m, cubes[i]->localScale());
            const engine::Color& c = looks[i % looks.size()]->color;
            out.push_back({m, glm::vec4(c.r, c.g, c.b, c.a)});
        }
    }
};

// Pixels that differ by more than a rounding step in any channel, as a share of all.
double DifferingShare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(int{a[i + c]} - int{b[i + c]}) > 2) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.size() / 4);
}
constexpr double kMostDifferingShare = 0.001;

void BM_LitCubes(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::World world;
    auto& render = world.GetSystem<engine::RenderSystem>();
    render_bench::RawInstancedDraw raw;
    if (!render.CreateOffscreen(540, 960) || !raw.Init(540, 960)) {
        state.SkipWithError("no GL context");
        return;
    }
    CubeField field(world);
    std::vector<render_bench::Instance> instances;
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{};
    Clock::duration rawTime{};
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        const auto start = Clock::now();
        field.Advance(dt);
        world.Step(dt);
        render.Finish();
        const auto middle = Clock::now();
        field.Instances(instances);
        render_bench::RawFrame frame;
        frame.viewProjection = field.camera->ProjectionMatrix(540.0f / 960.0f) * field.camera->ViewMatrix();
        frame.cameraPosition = field.camera->transform()->position();
        frame.cameraForward = field.camera->transform()->forward();
        raw.Draw(instances, frame);
        raw.Finish();
        rawTime += Clock::now() - middle;
        engineTime += middle - start;
    }
    // Both drew the last frame of the same cubes: the same cubes in view, and the same picture.
    if (render.instances() != raw.instances()) {
        state.SkipWithError(("the engine drew " + std::to_string(render.instances()) + " cubes, GL alone " +
                             std::to_string(raw.instances()))
                                .c_str());
        return;
    }
    const double differing = DifferingShare(render.ReadPixels(), raw.ReadPixels());
    if (differing > kMostDifferingShare) {
        state.SkipWithError(("the pictures differ in " + std::to_string(differing * 100.0) + " % of their pixels").c_str());
        return;
    }
    const double frames = static_cast<double>(state.iterations());
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    state.counters["differing_pixels_pct"] = differing * 100.0;
    state.counters["raw_vertices"] = static_cast<double>(raw.instances()) * raw.vertexCount();
    state.counters["engine_ms"] = ms(engineTime) / frames;
    state.counters["raw_ms"] = ms(rawTime) / frames;
    state.counters["ratio"] = ms(engineTime) / ms(rawTime);
    state.counters["draw_calls"] = render.drawCalls();
    state.counters["instances"] = render.instances();
    state.counters["vertices"] = static_cast<double>(render.vertices());
    if (const char* shot = std::getenv("VARNOK_BENCH_SHOT")) render.SaveScreenshot(shot);
    engine::RenderSettings::Reset();
}
BENCHMARK(BM_LitCubes)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
