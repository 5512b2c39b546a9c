/*
 * Loads materials by name from JSON files, as the loader behind the material registry. A name
 * becomes a path, the path a text, and the text a parsed document whose keys are copied into a new
 * Material. A failure to read, parse or fill is logged once and gives null, while a name with no
 * file gives null silently.
 */
#include "engine/render/material_files.h"

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/render/assets.h"
#include "engine/serialize/codec.h"
#include "engine/serialize/data_file.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/read_context.h"
#include "engine/serialize/type_registry.h"

namespace engine {

namespace {

// Fills `material` from the file's keys; false after ctx.Fail.
bool ReadMaterial(const Json& j, Material& material, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("a material {\"shader\": ..., \"color\": [r, g, b, a]}, not " + DescribeJsonType(j));
    for (const auto& [key, value] : j.items()) {
        // Keeps the key in the context's path while its value is read, so an error can name the
        // place.
        auto step = ctx.At(key);
        if (key == "shader") {
            std::string shader;
            if (!codec_detail::ReadString(value, shader, ctx)) return false;
            if (shader == "Lit") {
                material.shader = MaterialShader::Lit;
            } else if (shader == "Unlit") {
                material.shader = MaterialShader::Unlit;
            } else if (shader == "Sky") {
                material.shader = MaterialShader::Sky;
            } else {
                return ctx.Fail("\"Lit\", \"Unlit\" or \"Sky\"");
            }
        } else if (key == "color" || key == "horizonColor") {
            if (!Codec<Color>::Read(value, key == "color" ? material.color : material.horizonColor, ctx)) return false;
        } else if (key == "texture") {
            std::string texture;
            if (!codec_detail::ReadString(value, texture, ctx)) return false;
            // The result is stored unchecked, so a texture name alone never makes the material
            // fail here.
            material.mainTexture = Textures::Get(texture);
        } else {
            // An unknown key refuses the whole material, which brings a misspelt key to light
            // instead of leaving a default in place.
            return ctx.Fail("one of \"shader\", \"color\", \"horizonColor\", \"texture\"");
        }
    }
    return true;
}

std::shared_ptr<Material> LoadMaterialFile(const std::string& name) {
    // Checked before the name is built into a path.
    if (!IsResourceName(name)) return nullptr;
    const std::string file = DataFolder::Join("materials/" + name + ".json");
    // A name without a file is a material made in code, not a broken file.
    std::error_code ec;
    // The error_code form does not throw; a failed lookup counts as no file.
    if (!std::filesystem::exists(file, ec)) return nullptr;
    LoadError why;
    const std::optional<std::string> text = ReadDataFile(file, why);
    if (!text) {
        Log::Error(why.Line());
        return nullptr;
    }
    return LoadMaterialText(name, *text, file);
}

}  // namespace

std::shared_ptr<Material> LoadMaterialText(const std::string& name, std::string_view text, const std::string& file) {
    LoadError why{file, "/", ""};
    std::optional<Json> document = ParseDataJson(text, why);
    if (!document) {
        Log::Error(why.Line());
        return nullptr;
    }
    // The context takes a type registry, but no key of a material names a type, so one empty
    // registry serves every call.
    static const TypeRegistry noTypes;
    ReadContext ctx(file, noTypes, nullptr);
    auto material = std::make_shared<Material>(name);
    // A fault may come after some keys were applied; the half-filled material is dropped here and
    // never returned.
    if (!ReadMaterial(*document, *material, ctx)) {
        Log::Error(ctx.error()->Line());
        return nullptr;
    }
    return material;
}

void InstallMaterialFiles() { Materials::Registry().SetLoader(LoadMaterialFile); }

}  // namespace engine
