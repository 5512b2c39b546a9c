#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

int enters = 0;

class EnterCounter : public Component {
public:
    void OnTriggerEnter(Collider& /*other*/) override { ++enters; }
    void OnCollisionEnter(Collision& /*collision*/) override { ++enters; }
};

// Runs the crowd down the track and back at 10 units per second.
class Runner : public Component {
public:
    float speed = 10.0f;
    float end = 90.0f;
    void FixedUpdate() override {
        Vector3 p = transform()->position();
        p.z += speed * Time::deltaTime;
        if (p.z > end || p.z < 0.0f) speed = -speed;
        transform()->SetPosition(p);
    }
};

GameObject* AddBox(World& world, const Vector3& position, const Vector3& size, bool trigger, Transform* parent) {
    GameObject* object = world.CreateGameObject("box", parent);
    object->transform()->SetLocalPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    object->AddComponent<EnterCounter>();
    return object;
}

// N kinematic figures, children of one moving leader, 25 abreast, run
// through 200 static boxes (every other one a trigger) laid over 10 rows.
// One iteration is one frame holding exactly one fixed step.
void BM_CrowdThroughObstacles(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    const int figures = static_cast<int>(state.range(0));
    GameObject* leader = world.CreateGameObject("leader");
    leader->AddComponent<Runner>();
    for (int i = 0; i < figures; ++i) {
        const Vector3 place(static_cast<float>(i % 25) - 12.0f, 0.0f, -static_cast<float>(i / 25));
        GameObject* figure = AddBox(world, place, Vector3(0.3f), false, leader->transform());
        figure->AddComponent<Rigidbody>()->isKinematic = true;
    }
    for (int i = 0; i < 200; ++i) {
        const Vector3 place(static_cast<float>(i % 20) * 1.25f - 12.0f, 0.0f, 20.0f + static_cast<float>(i / 20) * 6.0f);
        AddBox(world, place, Vector3(0.5f, 1.0f, 0.2f), i % 2 == 0, nullptr);
    }
    for (int i = 0; i < 50; ++i) world.Step(Time::fixedDeltaTime);

    enters = 0;
    for (auto _ : state) world.Step(Time::fixedDeltaTime);
    state.counters["enters_per_step"] = benchmark::Counter(static_cast<double>(enters) / static_cast<double>(state.iterations()));
    state.SetComplexityN(figures);
}
BENCHMARK(BM_CrowdThroughObstacles)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
