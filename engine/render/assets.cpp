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
    r.Register("cube", PrimitiveMeshes::Cube());
    r.Register("sphere", PrimitiveMeshes::Sphere());
    r.Register("capsule", PrimitiveMeshes::Capsule());
    r.Register("cylinder", PrimitiveMeshes::Cylinder());
    r.Register("cone", PrimitiveMeshes::Cone());
    r.Register("plane", PrimitiveMeshes::Plane());
    r.Register("quad", PrimitiveMeshes::Quad());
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
    particle->mainTexture = Textures::Get("Default-Particle");
    r.Register("Default-Particle", particle);
}

}  // namespace engine
