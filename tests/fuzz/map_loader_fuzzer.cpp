// libFuzzer target: arbitrary bytes as a level map (a data asset of type
// Map). Loading must give a map or log exactly one error line; a loaded
// map's template numbers must stay usable at the ends of their range.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "common/saturating.h"
#include "engine/core/world.h"
#include "engine/serialize/data_system.h"
#include "game/content/map.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::LogCount log;
    static const std::shared_ptr<engine::TypeRegistry> registry = [] {
        auto r = std::make_shared<engine::TypeRegistry>();
        RegisterMapTypes(*r);
        return r;
    }();
    static const std::filesystem::path dir = [] {
        const auto d = std::filesystem::temp_directory_path() / ("varnok-map-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "assets");
        return d;
    }();
    std::ofstream(dir / "assets" / "Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::World world;
    engine::InstallData(world, registry, dir);
    log.Take();
    const engine::AssetPtr<Map> map = world.GetSystem<engine::DataSystem>().LoadAsset<Map>("Fuzz");
    fuzz::Check((map == nullptr) == (log.Take().errors == 1));
    if (!map) return 0;
    long long placed = 0;
    for (const ObjectInfo& info : map->listObject) placed += GameCommon::SaturatingAdd(info.id, -1) >= 0;
    fuzz::Check(placed <= static_cast<long long>(map->listObject.size()));
    return 0;
}
