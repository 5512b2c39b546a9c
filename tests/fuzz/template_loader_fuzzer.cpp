// libFuzzer target: arbitrary bytes as a template file. Loading must either
// succeed or log one error line (a field naming a broken template adds a line
// of its own and stays empty); a loaded template must copy, run a frame and
// dump without trouble.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/world.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/object_dumper.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/serialize/probe_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::LogCount log(fuzz::EmptiedField);
    static const std::shared_ptr<engine::TypeRegistry> registry = [] {
        auto r = std::make_shared<engine::TypeRegistry>();
        serialize_test::RegisterProbeTypes(*r);
        return r;
    }();
    engine::World world;
    engine::InstallData(world, registry, VARNOK_FUZZ_DATA_DIR);
    log.Take();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::GameObject* loaded = world.GetSystem<engine::DataSystem>().LoadTemplateText("Fuzz", text, "fuzz.json");
    const fuzz::LogCount::Counts counts = log.Take();
    fuzz::Check(loaded ? counts.errors == 0 : counts.errors == 1);
    if (!loaded) return 0;
    engine::GameObject* copy = world.Instantiate(*loaded);
    world.Step(1.0f / 60.0f);
    const engine::WriteContext ctx = world.GetSystem<engine::DataSystem>().MakeWriteContext();
    (void)engine::DumpObject(*copy, ctx).dump();
    return 0;
}
