#include "tools/level_tool/level_tool.h"

#include <fstream>
#include <iostream>
#include <optional>

#include "app/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/json_file.h"
#include "engine/serialize/object_dumper.h"
#include "game/content/load_map.h"

namespace level_tool {

namespace {

constexpr const char* kUsage =
    "usage: level_tool record SCENE.json MAP.json --id N --heal H --enemies E [--bonus] [--data DIR]\n"
    "       level_tool layout MAP_NAME SCENE.json [--data DIR]\n";

struct Options {
    std::vector<std::string> positional;
    std::string dataDir;
    int id = 0;
    int heal = 0;
    int enemies = 0;
    bool bonus = false;
};

std::optional<Options> Parse(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        try {
            if (a == "--bonus") {
                o.bonus = true;
            } else if (a == "--data" && hasValue) {
                o.dataDir = args[++i];
            } else if (a == "--id" && hasValue) {
                o.id = std::stoi(args[++i]);
            } else if (a == "--heal" && hasValue) {
                o.heal = std::stoi(args[++i]);
            } else if (a == "--enemies" && hasValue) {
                o.enemies = std::stoi(args[++i]);
            } else if (a.starts_with("--")) {
                return std::nullopt;
            } else {
                o.positional.push_back(a);
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return o;
}

bool WriteJson(const std::string& path, const engine::Json& value) {
    std::ofstream out(path);
    out << value.dump(1) << '\n';
    if (out) return true;
    std::cerr << "level_tool: can't write " << path << '\n';
    return false;
}

int Record(engine::World& world, const Options& o) {
    const std::string& scenePath = o.positional[1];
    std::ifstream in(scenePath);
    const engine::Json document = engine::Json::parse(in, nullptr, false);
    auto& data = world.GetSystem<engine::DataSystem>();
    if (document.is_discarded() || !data.BuildSceneJson(document, scenePath)) {
        std::cerr << "level_tool: can't read the scene " << scenePath << '\n';
        return 1;
    }
    std::vector<engine::Ref<ObjectID>> laidOut;
    for (ObjectID* placed : world.FindObjectsOfType<ObjectID>(true)) laidOut.emplace_back(placed);
    Map map;
    map.InitDataMap(o.id, o.heal, o.enemies, laidOut, o.bonus);
    const engine::TypeInfo* type = data.registry()->Find(typeid(Map));
    if (!WriteJson(o.positional[2], engine::DumpAsset(*type, &map, data.MakeWriteContext()))) return 1;
    std::cout << "recorded " << map.listObject.size() << " objects into " << o.positional[2] << '\n';
    return 0;
}

int Layout(engine::World& world, const Options& o) {
    auto& data = world.GetSystem<engine::DataSystem>();
    auto map = data.LoadAsset<Map>(o.positional[1]);
    engine::GameObject* loaderTemplate = world.LoadTemplate("MapLoader");
    if (!map || !loaderTemplate) {
        std::cerr << "level_tool: can't load the map " << o.positional[1] << " or the MapLoader template\n";
        return 1;
    }
    // Laid out with the loader switched off, so its start does not choose a map of its own.
    auto* loader = world.Instantiate(*loaderTemplate)->GetComponent<LoadMap>();
    loader->SetEnabled(false);
    loader->listDataMap = {map};
    loader->ID = 0;
    loader->LoadDataMap();
    world.Step(0.0f);
    if (!WriteJson(o.positional[2], engine::DumpScene(world, data.MakeWriteContext()))) return 1;
    std::cout << "laid out " << map->listObject.size() << " objects into " << o.positional[2] << '\n';
    return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args) {
    const std::optional<Options> options = Parse(args);
    const bool record = options && options->positional.size() == 3 && options->positional[0] == "record";
    const bool layout = options && options->positional.size() == 3 && options->positional[0] == "layout";
    if (!record && !layout) {
        std::cerr << kUsage;
        return 2;
    }
    engine::World world;
    varnok::RegisterScenes(world, options->dataDir);
    return record ? Record(world, *options) : Layout(world, *options);
}

}  // namespace level_tool
