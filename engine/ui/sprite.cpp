/*
 * Makes sprites that share a texture and maps points of their region to texture coordinates.
 */
#include "engine/ui/sprite.h"

namespace engine {

Vector2 Sprite::UvAt(Vector2 fraction) const {
    // Avoids dividing by a zero size.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return fraction;
    const float u = (static_cast<float>(x) + fraction.x * static_cast<float>(width)) / static_cast<float>(texture->width());
    // Pixel rows count down from the top but fractions count up, hence 1 - y: fraction 0 in a
    // region 32 high lands 32 below its top.
    const float v = (static_cast<float>(y) + (1.0f - fraction.y) * static_cast<float>(height)) /
                    static_cast<float>(texture->height());
    return {u, v};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, std::string name) {
    if (!texture) return nullptr;
    // The size is read before the pointer is moved into the call.
    const int w = texture->width();
    const int h = texture->height();
    return FromRegion(std::move(texture), 0, 0, w, h, std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromRegion(std::shared_ptr<const Texture> texture, int x, int y, int width,
                                           int height, std::string name) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    // Uses the texture's name, so it must precede the move below.
    sprite->name = name.empty() ? texture->name : std::move(name);
    sprite->texture = std::move(texture);
    sprite->x = x;
    sprite->y = y;
    sprite->width = width;
    sprite->height = height;
    return sprite;
}

}  // namespace engine
