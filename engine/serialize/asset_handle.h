#pragma once

#include <string>

namespace engine {

// A named engine asset (material, mesh, ...). Editor data names it; the module
// that owns the kind resolves the name when it needs the asset. An empty name
// means none.
template <class Kind>
struct AssetHandle {
    std::string name;

    bool empty() const { return name.empty(); }
    friend bool operator==(const AssetHandle&, const AssetHandle&) = default;
};

struct MaterialKind {};
struct MeshKind {};
struct SpriteKind {};
struct TextureKind {};
struct AudioClipKind {};
struct AnimatorControllerKind {};

using MaterialHandle = AssetHandle<MaterialKind>;
using MeshHandle = AssetHandle<MeshKind>;
using SpriteHandle = AssetHandle<SpriteKind>;
using TextureHandle = AssetHandle<TextureKind>;
using AudioClipHandle = AssetHandle<AudioClipKind>;
using AnimatorControllerHandle = AssetHandle<AnimatorControllerKind>;

}  // namespace engine
