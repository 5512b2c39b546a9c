#include <benchmark/benchmark.h>

#include "common/pool_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;
using GameCommon::PoolManager;

namespace {

class Spin : public Component {
public:
    float speed = 90.0f;
    void OnEnable() override { speed = 90.0f; }
};

class Glow : public Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { --enables; }
};

class Pickup : public Component {
public:
    int value = 1;
};

// Spawn and recycle of a pooled template with three components besides its
// transform, reusing the same idle instance every time.
void BM_PooledSpawnAndRecycle(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    GameObject* coin = world.CreateTemplate("Coin");
    coin->AddComponent<Spin>();
    coin->AddComponent<Glow>();
    coin->AddComponent<Pickup>();
    PoolManager::CreatePool(coin, 4);
    const Vector3 position(1.0f, 0.0f, 5.0f);
    for (auto _ : state) {
        GameObject* obj = PoolManager::Spawn(coin, position, IdentityRotation());
        benchmark::DoNotOptimize(obj);
        PoolManager::Recycle(obj);
    }
}
BENCHMARK(BM_PooledSpawnAndRecycle)->Unit(benchmark::kNanosecond);

// The same template without a pool: instantiate, then destroy at the end of a frame.
void BM_UnpooledSpawnAndRecycle(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    GameObject* coin = world.CreateTemplate("Coin");
    coin->AddComponent<Spin>();
    coin->AddComponent<Glow>();
    coin->AddComponent<Pickup>();
    const Vector3 position(1.0f, 0.0f, 5.0f);
    for (auto _ : state) {
        GameObject* obj = PoolManager::Spawn(coin, position, IdentityRotation());
        PoolManager::Recycle(obj);
        world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_UnpooledSpawnAndRecycle)->Unit(benchmark::kNanosecond);

}  // namespace
