#include "engine/render/assets.h"

#include <filesystem>

#include "engine/core/data_folder.h"
#include "engine/render/primitive_meshes.h"

namespace engine {

namespace {

void AddBuiltInMeshes(AssetRegistry<Mesh>& r) {
    r.Register("cube", PrimitiveMeshes::Cube());
    r.Register("sphere", PrimitiveMeshes::Sphere());
    r.Register("capsule", PrimitiveMeshes::Capsule());
    r.Register("cylinder", PrimitiveMeshes::Cylinder());
    r.Register("cone", PrimitiveMeshes::Cone());
    r.Register("plane", PrimitiveMeshes::Plane());
    r.Register("quad", PrimitiveMeshes::Quad());
}

void AddBuiltInTextures(AssetRegistry<Texture>& r) {
    r.Register("Default-Particle", Texture::SoftDisc(64));
    r.SetLoader([](const std::string& name) -> std::shared_ptr<Texture> {
        const std::string path = DataFolder::Join("textures/" + name + ".png");
        if (!std::filesystem::exists(path)) return nullptr;
        return Texture::LoadFile(path, name);
    });
}

void AddBuiltInMaterials(AssetRegistry<Material>& r) {
    r.Register("Default", std::make_shared<Material>("Default"));
    auto particle = std::make_shared<Material>("Default-Particle", Color{}, MaterialShader::Unlit);
    particle->mainTexture = Textures::Get("Default-Particle");
    r.Register("Default-Particle", particle);
}

}  // namespace

AssetRegistry<Mesh>& Meshes::Registry() {
    static AssetRegistry<Mesh> registry = [] {
        AssetRegistry<Mesh> r("Mesh");
        AddBuiltInMeshes(r);
        return r;
    }();
    return registry;
}

void Meshes::Register(const std::string& name, std::shared_ptr<Mesh> mesh) { Registry().Register(name, std::move(mesh)); }

void Meshes::Reset() {
    Registry().Clear();
    AddBuiltInMeshes(Registry());
}

AssetRegistry<Texture>& Textures::Registry() {
    static AssetRegistry<Texture> registry = [] {
        AssetRegistry<Texture> r("Texture");
        AddBuiltInTextures(r);
        return r;
    }();
    return registry;
}

void Textures::Register(const std::string& name, std::shared_ptr<Texture> texture) {
    Registry().Register(name, std::move(texture));
}

void Textures::Reset() {
    Registry().Clear();
    AddBuiltInTextures(Registry());
}

AssetRegistry<Material>& Materials::Registry() {
    static AssetRegistry<Material> registry = [] {
        AssetRegistry<Material> r("Material");
        AddBuiltInMaterials(r);
        return r;
    }();
    return registry;
}

void Materials::Register(const std::string& name, std::shared_ptr<Material> material) {
    Registry().Register(name, std::move(material));
}

void Materials::Reset() {
    Registry().Clear();
    AddBuiltInMaterials(Registry());
}

}  // namespace engine
