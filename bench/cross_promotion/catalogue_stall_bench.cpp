// Frame time of the level scene while the catalogue service accepts the
// request and never answers, against the same scene with no catalogue
// request at all. The request runs on the web worker, so the two should match:
//   build/bench/cross_promotion/cross_promotion_bench --benchmark_repetitions=5
// (each repetition runs 2 s, so the stalled server holds for the whole 10 s).
// The level frames are noisy on a busy machine; the WebRequestsFrame pair
// measures the main thread's own per-frame share directly.

#include <benchmark/benchmark.h>

#include "app/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/device/application.h"
#include "engine/net/web_requests.h"
#include "engine/prefs/player_prefs.h"
#include "game/level/level_detail.h"
#include "services/cross_promotion/get_app_data.h"
#include "tests/support/local_web_server.h"

namespace {

void LevelFrames(benchmark::State& state, bool stalledCatalogue) {
    testing_support::LocalWebServer server;
    server.Stall("/catalogue.json");
    server.Start();
    engine::PlayerPrefs::Close();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
    GetAppData::urlOverride = stalledCatalogue ? server.Url("/catalogue.json") : "";
    {
        engine::World world;
        varnok::RegisterScenes(world);
        world.LoadSceneImmediate(kLevelSceneIndex);
        world.Step(1.0f / 60.0f);
        // The panel opens in both runs; only the first asks a server.
        LevelDetail::instance->ShowMoreApp();
        world.Step(1.0f / 60.0f);
        for (auto _ : state) world.Step(1.0f / 60.0f);
        state.counters["requests_in_flight"] =
            static_cast<double>(world.GetSystem<engine::WebRequests>().inFlight());
    }
    GetAppData::urlOverride.clear();
    engine::Application::SetInternetReachability(std::nullopt);
    engine::PlayerPrefs::Close();
}

void BM_LevelFrameNoCatalogue(benchmark::State& state) { LevelFrames(state, false); }
void BM_LevelFrameStalledCatalogue(benchmark::State& state) { LevelFrames(state, true); }

// What the web requests cost the main thread each frame: handing over answers
// (none here) with zero or one request stalled on the worker.
void WebRequestsFrame(benchmark::State& state, bool stalled) {
    testing_support::LocalWebServer server;
    server.Stall("/slow");
    server.Start();
    engine::World world;
    auto& requests = world.GetSystem<engine::WebRequests>();
    engine::GameObject* owner = world.CreateGameObject("owner");
    if (stalled) requests.Get(*owner, server.Url("/slow"), {}, [](const engine::WebResponse&) {});
    for (auto _ : state) requests.BeginFrame();
    state.counters["requests_in_flight"] = static_cast<double>(requests.inFlight());
}

void BM_WebRequestsFrameIdle(benchmark::State& state) { WebRequestsFrame(state, false); }
void BM_WebRequestsFrameStalled(benchmark::State& state) { WebRequestsFrame(state, true); }

BENCHMARK(BM_WebRequestsFrameIdle);
BENCHMARK(BM_WebRequestsFrameStalled);
BENCHMARK(BM_LevelFrameNoCatalogue)->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameStalledCatalogue)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

}  // namespace

