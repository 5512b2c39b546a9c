// The engine's physics beside Bullet alone on the same scenes, in one binary.
// Each iteration steps both once, the engine first, and times each on the
// thread's CPU clock, so a busy machine slows both sides alike; the counters
// give each side's cost per step, their ratio, and the enters each side saw.
// The two sides must see the same enters (nothing tunnelled through anything
// on either side); when they do not, the benchmark fails with both counts.
//
//   build/bench/physics/physics_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "bench/physics/raw_bullet_scene.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

constexpr int kSteps = 500;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class EnterCounter : public Component {
public:
    int* enters = nullptr;
    void OnTriggerEnter(Collider& /*other*/) override { ++*enters; }
    void OnCollisionEnter(Collision& /*collision*/) override { ++*enters; }
};

struct Box {
    Vector3 position;
    Vector3 size;
    bool trigger = false;
};

// Both sides of one scene: moving boxes (kinematic bodies, counting their
// enters) and fixed ones.
struct SideBySide {
    World world;
    physics_bench::RawBulletScene raw;
    std::vector<Transform*> movers;
    int engineEnters = 0;
    int rawEnters = 0;

    SideBySide() { Log::SetConsoleEnabled(false); }

    GameObject* AddMover(const Box& box, Transform* parent) {
        GameObject* object = AddBox(box, parent);
        object->AddComponent<Rigidbody>()->isKinematic = true;
        object->AddComponent<EnterCounter>()->enters = &engineEnters;
        movers.push_back(object->transform());
        raw.AddMover(object->transform()->position(), box.size);
        return object;
    }
    void AddFixed(const Box& box) {
        AddBox(box, nullptr);
        raw.AddFixed(box.position, box.size, box.trigger);
    }

    GameObject* AddBox(const Box& box, Transform* parent) {
        GameObject* object = world.CreateGameObject("box", parent);
        object->transform()->SetLocalPosition(box.position);
        auto* collider = object->AddComponent<BoxCollider>();
        collider->size = box.size;
        collider->isTrigger = box.trigger;
        return object;
    }

    // Runs one step on each side; `move` places the engine's boxes (before
    // the world's own FixedUpdate), and the raw side copies their places.
    template <class Move>
    void Run(benchmark::State& state, Move move) {
        double engineSeconds = 0.0;
        double rawSeconds = 0.0;
        int step = 0;
        for (auto _ : state) {
            const double start = ThreadSeconds();
            move(step);
            world.Step(Time::fixedDeltaTime);
            const double middle = ThreadSeconds();
            for (std::size_t i = 0; i < movers.size(); ++i) raw.Move(static_cast<int>(i), movers[i]->position());
            rawEnters += raw.Step(Time::fixedDeltaTime);
            rawSeconds += ThreadSeconds() - middle;
            engineSeconds += middle - start;
            ++step;
        }
        if (engineEnters != rawEnters) {
            state.SkipWithError(("the engine saw " + std::to_string(engineEnters) + " enters, Bullet " +
                                 std::to_string(rawEnters))
                                    .c_str());
            return;
        }
        const double steps = static_cast<double>(state.iterations());
        state.counters["engine_ms"] = engineSeconds / steps * 1e3;
        state.counters["bullet_ms"] = rawSeconds / steps * 1e3;
        state.counters["ratio"] = engineSeconds / rawSeconds;
        state.counters["enters"] = engineEnters;
        state.counters["bullet_enters"] = rawEnters;
    }
};

// 1,000 kinematic boxes, 40 abreast, each moving its own length (0.3) per
// step along +z through 200 thin triggers laid in 10 rows of 20.
void BM_FastMoversThroughTriggers(benchmark::State& state) {
    SideBySide scene;
    const int boxes = static_cast<int>(state.range(0));
    std::vector<Vector3> starts;
    for (int i = 0; i < boxes; ++i) {
        const Vector3 start(static_cast<float>(i % 40) * 0.75f - 14.6f, 0.0f, -static_cast<float>(i / 40));
        scene.AddMover({start, Vector3(0.3f)}, nullptr);
        starts.push_back(start);
    }
    for (int i = 0; i < 200; ++i) {
        const Vector3 place(static_cast<float>(i % 20) * 1.5f - 14.25f, 0.0f, 10.0f + static_cast<float>(i / 20) * 12.0f);
        scene.AddFixed({place, Vector3(1.2f, 1.0f, 0.2f), true});
    }
    scene.world.Step(Time::fixedDeltaTime);
    scene.raw.Step(Time::fixedDeltaTime);
    scene.Run(state, [&](int step) {
        const float z = 0.3f * static_cast<float>(step + 1);
        for (std::size_t i = 0; i < scene.movers.size(); ++i) scene.movers[i]->SetPosition(starts[i] + Vector3(0, 0, z));
    });
}
BENCHMARK(BM_FastMoversThroughTriggers)->Arg(1000)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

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

// The crowd course: N figures, children of one moving leader, 25 abreast,
// run back and forth through 200 fixed boxes (every other one a trigger)
// laid over 10 rows.
void BM_CrowdCourse(benchmark::State& state) {
    SideBySide scene;
    const int figures = static_cast<int>(state.range(0));
    GameObject* leader = scene.world.CreateGameObject("leader");
    leader->AddComponent<Runner>();
    for (int i = 0; i < figures; ++i) {
        const Vector3 place(static_cast<float>(i % 25) - 12.0f, 0.0f, -static_cast<float>(i / 25));
        scene.AddMover({place, Vector3(0.3f)}, leader->transform());
    }
    for (int i = 0; i < 200; ++i) {
        const Vector3 place(static_cast<float>(i % 20) * 1.25f - 12.0f, 0.0f, 20.0f + static_cast<float>(i / 20) * 6.0f);
        scene.AddFixed({place, Vector3(0.5f, 1.0f, 0.2f), i % 2 == 0});
    }
    scene.world.Step(Time::fixedDeltaTime);
    scene.raw.Step(Time::fixedDeltaTime);
    scene.Run(state, [](int /*step*/) {});
}
BENCHMARK(BM_CrowdCourse)->Arg(100)->Arg(1000)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

}  // namespace
