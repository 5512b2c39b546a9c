#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/serialize/color.h"

namespace engine {

// A flat picture in the object's local x-y plane, centred on it, seen from
// both sides, tinted by a colour whose alpha fades it. Without a sprite it
// is a plain coloured rectangle.
class SpriteRenderer final : public Component {
public:
    std::shared_ptr<Texture> sprite;
    // Width and height in local units.
    glm::vec2 size{1.0f, 1.0f};

    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_;
};

}  // namespace engine
