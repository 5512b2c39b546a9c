/*
 * Fills the mesh, texture and material registries with their built-in assets. AssetLibrary runs
 * AddTo when a registry is first used and again on Reset, so each AddTo has to work on a registry
 * that was just cleared as well as on a new one.
 */
#include "engine/render/assets.h"

#include <filesystem>

#include "engine/core/data_folder.h"
#include "engine/render/primitive_meshes.h"

namespace engine {

template <>
const char* BuiltInAssets<Mesh>::kind() {
    return "Mesh";
}

template <>
void BuiltInAssets<Mesh>::AddTo(AssetRegistry<Mesh>& r) {
    using namespace PrimitiveMeshes;
    // The round shapes carry two simpler versions each, for drawing them small
    // (a level-of-detail group picks them); the flat ones are as simple as they get.
    r.Register("cube", Cube());
    r.Register("sphere", Chain(Sphere(), {Sphere(6, 4), Sphere(5, 3)}));
    r.Register("capsule", Chain(Capsule(), {Capsule(6, 2), Capsule(5, 1)}));
    r.Register("cylinder", Chain(Cylinder(), {Cylinder(8), Cylinder(6)}));
    r.Register("cone", Chain(Cone(), {Cone(8), Cone(6)}));
    r.Register("plane", Plane());
    r.Register("quad", Quad());
}

template <>
const char* BuiltInAssets<Texture>::kind() {
    return "Texture";
}

template <>
void BuiltInAssets<Texture>::AddTo(AssetRegistry<Texture>& r) {
    r.Register("Default-Particle", Texture::SoftDisc(64));
    r.SetLoader([](const std::string& name) -> std::shared_ptr<Texture> {
        const std::string path = DataFolder::Join("textures/" + name + ".png");
        // A missing file gives null here, and the registry then logs its one warning for the name.
        if (!std::filesystem::exists(path)) return nullptr;
        return Texture::LoadFile(path, name);
    });
}

template <>
const char* BuiltInAssets<Material>::kind() {
    return "Material";
}

template <>
void BuiltInAssets<Material>::AddTo(AssetRegistry<Material>& r) {
    r.Register("Default", std::make_shared<Material>("Default"));
    auto particle = std::make_shared<Material>("Default-Particle", Color{}, MaterialShader::Unlit);
    // This reaches into the texture library, creating it with its built-ins if nothing has used it
    // yet, so the texture's AddTo must not ask for materials in turn.
    particle->mainTexture = Textures::Get("Default-Particle");
    r.Register("Default-Particle", particle);
}

}  // namespace engine
