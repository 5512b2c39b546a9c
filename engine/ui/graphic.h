#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// An interface element that draws something inside its rectangle. The
// colour's alpha fades it (the tween library's Fade drives it); a graphic
// with `raycastTarget` takes touches, which is also how a plain panel
// blocks touches from reaching buttons under it.
class Graphic : public Component {
public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    // Adds this element's triangles for a rectangle in its own units drawn
    // through `toScreen`; `tint` is what its ancestors multiply it by.
    virtual void Populate(UiDrawList& out, const UiRect& rect, const Affine2& toScreen, const Color& tint) = 0;

protected:
    Color color_;
};

}  // namespace engine
