// libFuzzer target: arbitrary bytes as a scene file. A scene of the wrong
// shape makes nothing and logs one line; otherwise every object that cannot
// be built is left out with one line and the rest is made, runs a frame and
// dumps.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/world.h"
#include "engine/serialize/data_file.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/object_dumper.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/serialize/probe_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::LogCount log([](std::string_view line) {
        return line.find("; the scene goes on without ") != std::string_view::npos || fuzz::EmptiedField(line);
    });
    static const std::shared_ptr<engine::TypeRegistry> registry = [] {
        auto r = std::make_shared<engine::TypeRegistry>();
        serialize_test::RegisterProbeTypes(*r);
        return r;
    }();
    engine::LoadError why{"fuzz.json", "/", ""};
    const std::optional<engine::Json> document =
        engine::ParseDataJson(std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (!document) return 0;
    engine::World world;
    engine::InstallData(world, registry, VARNOK_FUZZ_DATA_DIR);
    log.Take();
    const bool built = world.GetSystem<engine::DataSystem>().BuildSceneJson(*document, "fuzz.json");
    const fuzz::LogCount::Counts counts = log.Take();
    if (!built) {
        fuzz::Check(counts.errors + counts.partials == 1 && world.LiveObjects().empty());
        return 0;
    }
    fuzz::Check(counts.errors == 0);
    world.Step(1.0f / 60.0f);
    const engine::WriteContext ctx = world.GetSystem<engine::DataSystem>().MakeWriteContext();
    for (engine::GameObject* object : world.LiveObjects()) (void)engine::DumpObject(*object, ctx).dump();
    return 0;
}
