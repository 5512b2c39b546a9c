#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/serialize/codec.h"

namespace engine {

// A mesh by name: a built-in shape ("cube", "capsule", ...) or a registered one.
template <>
struct Codec<std::shared_ptr<Mesh>> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, std::shared_ptr<Mesh>& out, ReadContext& ctx);
    static Json Write(const std::shared_ptr<Mesh>& value, const WriteContext& ctx);
};

// A material by name: registered, or data/materials/NAME.json.
template <>
struct Codec<std::shared_ptr<Material>> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, std::shared_ptr<Material>& out, ReadContext& ctx);
    static Json Write(const std::shared_ptr<Material>& value, const WriteContext& ctx);
};

}  // namespace engine
