/*
 * Measures what a world frame costs while a thousand or more tweens run, and sets the engine's
 * moves against tweeny's. Each benchmark fills a world with objects, starts one tween on each,
 * then times single steps of a sixtieth of a second. The engine's tweens advance within the
 * world's step, while tweeny's are advanced by hand after it and copied into the transforms. The
 * last benchmark runs both in turn and reports their ratio.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <tweeny/tweeny.h>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// In seconds: 60 million frames of kFrame. In milliseconds for tweeny it is 1e9, which still fits
// in 32 bits.
constexpr float kLong = 1.0e6f;  // no tween finishes while it is measured

Vector3 RandomPoint() {
    return Vector3(Random::Range(-10.0f, 10.0f), Random::Range(0.0f, 5.0f), Random::Range(0.0f, 200.0f));
}

std::vector<Transform*> MakeObjects(World& world, int count) {
    std::vector<Transform*> out;
    for (int i = 0; i < count; ++i) out.push_back(world.CreateGameObject("o")->transform());
    return out;
}

void StartMoves(const std::vector<Transform*>& objects) {
    for (Transform* t : objects) Tween::Move(*t, RandomPoint(), kLong);
}

// The same moves written with tweeny, stepped by hand and written back to
// the same transforms.
using TweenyMove = tweeny::tween<float, float, float>;
std::vector<TweenyMove> StartTweenyMoves(const std::vector<Transform*>& objects) {
    std::vector<TweenyMove> out;
    out.reserve(objects.size());
    for (Transform* t : objects) {
        const Vector3 from = t->position();
        const Vector3 to = RandomPoint();
        out.push_back(tweeny::from(from.x, from.y, from.z)
                          .to(to.x, to.y, to.z)
                          .during(static_cast<std::uint32_t>(kLong * 1000.0f))
                          .via(tweeny::easing::quadraticOut));
    }
    return out;
}

// Steps a world as well, so tweeny's figure also carries the cost of a frame. moves[i] was built
// from objects[i], so both vectors must keep the same order and length.
void StepTweeny(World& world, std::vector<TweenyMove>& moves, const std::vector<Transform*>& objects) {
    world.Step(kFrame);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // tweeny reads an integer step as milliseconds and a float as a share of the whole tween,
        // hence the cast; 16.67 is cut to 16.
        const auto& v = moves[i].step(static_cast<std::int32_t>(kFrame * 1000.0f));
        objects[i]->SetPosition(Vector3(v[0], v[1], v[2]));
    }
}

// One frame with N move tweens running.
void BM_MoveTweensFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    StartMoves(MakeObjects(world, static_cast<int>(state.range(0))));
    // One frame runs untimed, so work done only on a tween's first step stays out of the figure.
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    // Counts tweens, not frames: 100 iterations with 10,000 tweens make 1,000,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MoveTweensFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame with N path tweens of 8 points running.
void BM_PathTweensFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    for (Transform* t : MakeObjects(world, static_cast<int>(state.range(0)))) {
        std::vector<Vector3> points;
        for (int i = 0; i < 8; ++i) points.push_back(RandomPoint());
        Tween::Path(*t, points, kLong).SetEase(Ease::Linear);
    }
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PathTweensFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

// The move workload with tweeny for comparison.
void BM_TweenyMovesFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    const std::vector<Transform*> objects = MakeObjects(world, static_cast<int>(state.range(0)));
    std::vector<TweenyMove> moves = StartTweenyMoves(objects);
    for (auto _ : state) StepTweeny(world, moves, objects);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenyMovesFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

// Both move workloads side by side in one run; the time is ours and the
// counter is our frame time over tweeny's.
void BM_MoveTweensAgainstTweeny(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World ours;
    StartMoves(MakeObjects(ours, static_cast<int>(state.range(0))));
    // A second world, so the engine's tweens add nothing to tweeny's half.
    World theirs;
    const std::vector<Transform*> objects = MakeObjects(theirs, static_cast<int>(state.range(0)));
    std::vector<TweenyMove> moves = StartTweenyMoves(objects);
    using Clock = std::chrono::steady_clock;
    double oursTotal = 0.0;
    double theirsTotal = 0.0;
    for (auto _ : state) {
        const auto a = Clock::now();
        ours.Step(kFrame);
        const auto b = Clock::now();
        StepTweeny(theirs, moves, objects);
        const auto c = Clock::now();
        const double ourSeconds = std::chrono::duration<double>(b - a).count();
        oursTotal += ourSeconds;
        theirsTotal += std::chrono::duration<double>(c - b).count();
        // Only our half counts as the iteration's time; tweeny's reaches the report through the
        // counter alone.
        state.SetIterationTime(ourSeconds);
    }
    // A ratio of the summed times: 2 s against 4 s gives 0.5, and below 1 the engine is the
    // faster.
    state.counters["ours_over_tweeny"] = oursTotal / theirsTotal;
}
BENCHMARK(BM_MoveTweensAgainstTweeny)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
