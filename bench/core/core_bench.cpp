#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float angle = 0.0f;
    void Update() override { angle += 90.0f * Time::deltaTime; }
};

// One frame of a world with N active objects, each with one updating component.
void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("o")->AddComponent<Spinner>();
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

// Instantiate a 20-object template (a root with 19 descendants, one component
// each) and destroy it at the end of the frame.
void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    GameObject* root = world.CreateTemplate("root");
    root->AddComponent<Spinner>();
    Transform* parent = root->transform();
    for (int i = 1; i < 20; ++i) {
        GameObject* child = world.CreateTemplate("child");
        child->AddComponent<Spinner>();
        child->transform()->SetParent(i % 4 == 0 ? root->transform() : parent);
        parent = child->transform();
    }
    for (auto _ : state) {
        GameObject* copy = world.Instantiate(*root);
        world.Destroy(copy);
        world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

// The frame itself with nothing in it, to read the one above against.
void BM_EmptyFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
