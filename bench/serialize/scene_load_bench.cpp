/*
 * Measures loading a generated JSON scene into a world. The benchmark writes the scene to a
 * temporary folder, registers the component type it names, installs that folder as the world's
 * data and loads scene 0 repeatedly. Generation and set-up stay outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/serialize/data_dir.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/type_builder.h"

namespace {

class Spinner : public engine::Component {
public:
    float speed = 0;
    engine::Vector3 axis{0.0f};
    std::vector<int> steps;
    engine::Ref<engine::Transform> pivot;
};

// A scene of N objects, each with a child and a component whose fields
// include a reference to another object: the size a full level may reach.
void BM_LoadLargeScene(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "varnok-serialize-bench";
    std::filesystem::create_directories(dir / "scenes");
    const int count = static_cast<int>(state.range(0));
    {
        // The enclosing block destroys the stream, which flushes and closes the file before the
        // world is set up to load it.
        std::ofstream out(dir / "scenes" / "large.json");
        out << R"({"objects": [)";
        for (int i = 0; i < count; ++i) {
            // References run in reverse: with 100 objects, O0 points at O99/Pivot and O99 at
            // O0/Pivot, so the first half name objects that appear later in the file.
            out << (i ? "," : "") << R"({"name": "O)" << i << R"(", "position": [0, 0, )" << i
                << R"(], "rotation": [0, 45, 0], "components": {"Spinner": {"speed": 1.5, "axis": [0, 1, 0],)"
                << R"("steps": [1, 2, 3], "pivot": {"ref": "O)" << (count - 1 - i)
                << R"(/Pivot", "component": "Transform"}}}, "children": [{"name": "Pivot"}]})";
        }
        out << "]}";
    }
    engine::World world;
    auto registry = std::make_shared<engine::TypeRegistry>();
    // These names must match the component and field keys written into the JSON above.
    registry->Register<Spinner>("Spinner")
        .Field("speed", &Spinner::speed)
        .Field("axis", &Spinner::axis)
        .Field("steps", &Spinner::steps)
        .Field("pivot", &Spinner::pivot);
    engine::InstallData(world, registry, dir);
    engine::RegisterSceneFile(world, 0, "large");
    for (auto _ : state) {
        world.LoadSceneImmediate(0);
        benchmark::DoNotOptimize(world.LiveObjects().size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadLargeScene)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
