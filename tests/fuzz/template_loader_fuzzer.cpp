// libFuzzer target: arbitrary bytes as a template file. Loading must either
// succeed or log one error line (a field naming a broken template adds a line
// of its own and stays empty); a loaded template must copy, run a frame and
// dump without trouble.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/object_dumper.h"
#include "tests/serialize/probe_types.h"

namespace {

class CountingSink : public engine::LogSink {
public:
    void Write(engine::LogKind kind, std::string_view line) override {
        if (kind != engine::LogKind::Error) return;
        // The file's own refusal names the file first; any other line is a field
        // naming a template that cannot be loaded, which stays empty while the file
        // goes on. (The file's text can echo any words into a line, so the test is
        // where the line starts, never what it contains.)
        (line.starts_with("Can't load fuzz.json at ") ? errors : emptyFields) += 1;
    }
    int errors = 0;
    int emptyFields = 0;
};

struct Setup {
    Setup() : registry(std::make_shared<engine::TypeRegistry>()) {
        engine::Log::SetConsoleEnabled(false);
        auto owned = std::make_unique<CountingSink>();
        sink = owned.get();
        engine::Log::AddSink(std::move(owned));
        serialize_test::RegisterProbeTypes(*registry);
    }
    std::shared_ptr<engine::TypeRegistry> registry;
    CountingSink* sink;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    engine::World world;
    engine::InstallData(world, setup.registry, VARNOK_FUZZ_DATA_DIR);
    const int errorsBefore = setup.sink->errors;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::GameObject* loaded = world.GetSystem<engine::DataSystem>().LoadTemplateText("Fuzz", text, "fuzz.json");
    const int errors = setup.sink->errors - errorsBefore;
    if ((loaded == nullptr) != (errors == 1) || errors > 1) __builtin_trap();
    if (!loaded) return 0;
    engine::GameObject* copy = world.Instantiate(*loaded);
    world.Step(1.0f / 60.0f);
    const engine::WriteContext ctx = world.GetSystem<engine::DataSystem>().MakeWriteContext();
    (void)engine::DumpObject(*copy, ctx).dump();
    return 0;
}
