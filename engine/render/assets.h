#pragma once

#include <memory>
#include <string>

#include "engine/render/asset_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

// Meshes by name. The built-in shapes are always there: "cube", "sphere",
// "capsule", "cylinder", "cone", "plane", "quad".
struct Meshes {
    static std::shared_ptr<Mesh> Get(const std::string& name) { return Registry().Get(name); }
    static void Register(const std::string& name, std::shared_ptr<Mesh> mesh);
    static AssetRegistry<Mesh>& Registry();
    // Forgets everything registered and puts the built-in shapes back.
    static void Reset();
};

// Textures by name; unknown names load "textures/<name>.png" from the data folder.
struct Textures {
    static std::shared_ptr<Texture> Get(const std::string& name) { return Registry().Get(name); }
    static void Register(const std::string& name, std::shared_ptr<Texture> texture);
    static AssetRegistry<Texture>& Registry();
    static void Reset();
};

// Materials by name. "Default" is a white lit surface, "Default-Particle"
// the soft disc particles use when they have no material of their own.
// Data materials arrive through Registry().SetLoader.
struct Materials {
    static std::shared_ptr<Material> Get(const std::string& name) { return Registry().Get(name); }
    static void Register(const std::string& name, std::shared_ptr<Material> material);
    static AssetRegistry<Material>& Registry();
    static void Reset();
};

}  // namespace engine
