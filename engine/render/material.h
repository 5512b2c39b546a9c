#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/serialize/color.h"

namespace engine {

enum class MaterialShader {
    Lit,     // sun and ambient light, flat per face
    Unlit,   // the colour (times the texture) as it is
    Sky,     // vertical gradient, for the scene's sky
};

// How a surface is drawn. Renderers share materials: changing one changes
// every renderer that uses it.
class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, Color tint = {}, MaterialShader kind = MaterialShader::Lit)
        : name(std::move(materialName)), shader(kind), color(tint) {}

    std::string name;
    MaterialShader shader = MaterialShader::Lit;
    // Multiplies the texture; alpha below 1 draws the surface see-through.
    Color color;
    std::shared_ptr<Texture> mainTexture;
    // Sky only: `color` is the zenith and this the horizon and below.
    Color horizonColor{0.85f, 0.92f, 1.0f, 1.0f};

    bool transparent() const { return color.a < 0.999f; }
};

}  // namespace engine
