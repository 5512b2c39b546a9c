#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// A picture for interface images: a region of a texture, with an optional
// nine-slice border (pixels kept unscaled at each edge when the image is
// drawn sliced, so rounded corners stay round at any size).
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    // In texture pixels from the texture's top-left corner.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Left, bottom, right, top, in pixels.
    glm::vec4 border{0.0f};

    Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // Texture coordinates of a point given as fractions of the region
    // (0,0 its bottom-left corner, 1,1 its top-right).
    Vector2 UvAt(Vector2 fraction) const;

    // The whole texture, or a region of it; null without a texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture, std::string name = {});
    static std::shared_ptr<Sprite> FromRegion(std::shared_ptr<const Texture> texture, int x, int y, int width,
                                              int height, std::string name = {});
};

}  // namespace engine
