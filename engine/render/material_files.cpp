#include "engine/render/material_files.h"

#include <fstream>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/render/assets.h"
#include "engine/serialize/json.h"

namespace engine {

namespace {

bool ReadColor(const Json& j, Color& out) {
    if (!j.is_array() || j.size() != 4) return false;
    for (const Json& v : j) {
        if (!v.is_number()) return false;
    }
    out = Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return true;
}

std::shared_ptr<Material> LoadMaterialFile(const std::string& name) {
    const std::string file = DataFolder::Join("materials/" + name + ".json");
    std::ifstream in(file);
    if (!in) return nullptr;
    const Json j = Json::parse(in, nullptr, false);
    if (!j.is_object()) {
        Log::Error("Can't load material " + file + ": not a JSON object");
        return nullptr;
    }
    auto material = std::make_shared<Material>(name);
    const std::string shader = j.value("shader", std::string("Lit"));
    if (shader == "Unlit") {
        material->shader = MaterialShader::Unlit;
    } else if (shader == "Sky") {
        material->shader = MaterialShader::Sky;
    } else if (shader != "Lit") {
        Log::Warning("Material " + file + ": unknown shader \"" + shader + "\", drawn lit");
    }
    if (j.contains("color") && !ReadColor(j["color"], material->color)) {
        Log::Warning("Material " + file + ": \"color\" is not [r, g, b, a]");
    }
    if (j.contains("horizonColor") && !ReadColor(j["horizonColor"], material->horizonColor)) {
        Log::Warning("Material " + file + ": \"horizonColor\" is not [r, g, b, a]");
    }
    if (j.contains("texture") && j["texture"].is_string()) {
        material->mainTexture = Textures::Get(j["texture"].get<std::string>());
    }
    return material;
}

}  // namespace

void InstallMaterialFiles() { Materials::Registry().SetLoader(LoadMaterialFile); }

}  // namespace engine
