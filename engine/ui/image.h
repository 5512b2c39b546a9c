#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A coloured rectangle or a sprite. Sliced images keep the sprite's border
// unscaled (rounded panels of any size); filled images show only
// `fillAmount` of themselves, growing from `fillOrigin`:
//   horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
//   radial 0 bottom, 1 right, 2 top, 3 left, turning `fillClockwise` or not.
class Image final : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Draws the sprite as large as fits without stretching it.
    bool preserveAspect = false;
    // Canvas units per sprite border pixel when sliced.
    float pixelsPerUnitMultiplier = 1.0f;

    // Sizes the element to the sprite's pixel size (one canvas unit a pixel).
    void SetNativeSize();

    void Populate(UiDrawList& out, const UiRect& rect, const Affine2& toScreen, const Color& tint) override;

private:
    void PopulateSliced(UiDrawList& out, const UiRect& rect, const Affine2& toScreen, const glm::vec4& color);
    void PopulateRadial(UiDrawList& out, const UiRect& rect, const Affine2& toScreen, const glm::vec4& color);
};

}  // namespace engine
