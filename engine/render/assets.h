#pragma once

#include <memory>
#include <string>

#include "engine/render/asset_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

// What each kind of asset starts with; defined in assets.cpp for Mesh,
// Texture and Material.
template <class T>
struct BuiltInAssets {
    static const char* kind();
    static void AddTo(AssetRegistry<T>& registry);
};

// Assets of one kind by name, with the built-in ones always there.
template <class T>
struct AssetLibrary {
    static std::shared_ptr<T> Get(const std::string& name) { return Registry().Get(name); }
    static void Register(const std::string& name, std::shared_ptr<T> asset) {
        Registry().Register(name, std::move(asset));
    }
    static AssetRegistry<T>& Registry() {
        static AssetRegistry<T> registry = [] {
            AssetRegistry<T> r(BuiltInAssets<T>::kind());
            BuiltInAssets<T>::AddTo(r);
            return r;
        }();
        return registry;
    }
    // Forgets everything registered and puts the built-in assets back.
    static void Reset() {
        Registry().Clear();
        BuiltInAssets<T>::AddTo(Registry());
    }
};

// Meshes by name. The built-in shapes: "cube", "sphere", "capsule",
// "cylinder", "cone", "plane", "quad".
using Meshes = AssetLibrary<Mesh>;
// Textures by name; unknown names load "textures/<name>.png" from the data folder.
using Textures = AssetLibrary<Texture>;
// Materials by name. "Default" is a white lit surface, "Default-Particle"
// the soft disc particles use when they have no material of their own.
// Data materials arrive through Registry().SetLoader.
using Materials = AssetLibrary<Material>;

template <>
const char* BuiltInAssets<Mesh>::kind();
template <>
void BuiltInAssets<Mesh>::AddTo(AssetRegistry<Mesh>& registry);
template <>
const char* BuiltInAssets<Texture>::kind();
template <>
void BuiltInAssets<Texture>::AddTo(AssetRegistry<Texture>& registry);
template <>
const char* BuiltInAssets<Material>::kind();
template <>
void BuiltInAssets<Material>::AddTo(AssetRegistry<Material>& registry);

}  // namespace engine
