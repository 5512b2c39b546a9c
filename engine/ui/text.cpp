/*
 * Turns a label into one textured quad. The text is rasterized at the screen's pixel size into a
 * cached bitmap, which is then placed in the rectangle by its anchor and tinted through the vertex
 * colours. A change of text, rich text flag or style, pixel size included, remakes the bitmap.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<TextRun> Text::Runs() const {
    if (richText) return ParseRichText(text);
    if (text.empty()) return {};
    return {TextRun{text, std::nullopt}};
}

void Text::Populate(UiDrawList& out, const UiRect& rect, const Affine2& toScreen, const Color& tint) {
    const float scale = toScreen.Scale();
    // The anchors are listed row by row, three to a row, so LowerCenter (7) gives column 1 and row
    // 2; reordering the enum would break this.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(fontSize * scale));
    style.bold = bold;
    style.wrapWidth = wrap ? rect.width() * scale : 0.0f;
    style.align = static_cast<HorizontalAlign>(column);
    style.lineSpacing = lineSpacing;
    // Alpha stays out of the raster and goes into the vertices below, so fading a label reuses its
    // bitmap.
    style.color = {color_.r, color_.g, color_.b, 1.0f};
    if (outlineColor.a > 0.0f && outlineWidth > 0.0f && std::isfinite(outlineWidth)) {
        // The cap keeps the rounded value within int, and a thin outline still gets a pixel: 0.2
        // units at scale 2 is 0.4, rounds to 0 and is raised to 1.
        style.outlinePixels = std::clamp(static_cast<int>(std::lround(std::min(outlineWidth * scale, 1e4f))), 1,
                                         kMaxTextOutlinePixels);
        style.outlineColor = outlineColor;
    }
    if (!bitmap_.texture || style != rasterStyle_ || text != rasterText_ || richText != rasterRich_) {
        bitmap_ = text.empty() || scale <= 0.0f ? TextBitmap{} : RasterizeText(Runs(), style);
        rasterStyle_ = style;
        rasterText_ = text;
        rasterRich_ = richText;
    }
    if (!bitmap_.texture || scale <= 0.0f) {
        renderedSize_ = Vector2(0.0f);
        return;
    }
    // The outline widens the bitmap on every side; the text itself is placed as without it.
    const float pad = static_cast<float>(rasterStyle_.outlinePixels) / scale;
    // With a 110 by 50 bitmap, a 5 pixel outline and scale 2, the pad is 2.5 and the size 50 by
    // 20.
    const Vector2 size =
        Vector2(static_cast<float>(bitmap_.width), static_cast<float>(bitmap_.height)) / scale - Vector2(2.0f * pad);
    renderedSize_ = size;
    const float alpha = color_.a * tint.a;
    // The size is already stored, so a fully transparent label still reports it.
    if (alpha <= 0.0f) return;

    Vector2 origin;  // bottom-left corner of the text block, local units
    origin.x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - size.x * 0.5f : rect.max.x - size.x;
    origin.y = row == 0 ? rect.max.y - size.y : row == 1 ? rect.center().y - size.y * 0.5f : rect.min.y;
    origin -= Vector2(pad);
    const Vector2 drawn = size + Vector2(2.0f * pad);
    const glm::vec4 color(tint.r, tint.g, tint.b, alpha);
    out.SetTexture(bitmap_.texture);
    // A flipped axis has a negative diagonal entry and takes the general path below, which maps
    // each corner.
    if (toScreen.IsAxisAligned() && toScreen.linear[0][0] > 0.0f && toScreen.linear[1][1] > 0.0f) {
        // One bitmap pixel on one screen pixel keeps the glyphs crisp.
        const Vector2 min = glm::round(toScreen.Apply(origin));
        const Vector2 max = min + Vector2(static_cast<float>(bitmap_.width), static_cast<float>(bitmap_.height));
        const UiVertex corners[4] = {{min, {0.0f, 1.0f}, color},
                                     {{max.x, min.y}, {1.0f, 1.0f}, color},
                                     {max, {1.0f, 0.0f}, color},
                                     {{min.x, max.y}, {0.0f, 0.0f}, color}};
        out.AddQuad(corners);
        return;
    }
    const UiVertex corners[4] = {{toScreen.Apply(origin), {0.0f, 1.0f}, color},
                                 {toScreen.Apply(origin + Vector2(drawn.x, 0.0f)), {1.0f, 1.0f}, color},
                                 {toScreen.Apply(origin + drawn), {1.0f, 0.0f}, color},
                                 {toScreen.Apply(origin + Vector2(0.0f, drawn.y)), {0.0f, 0.0f}, color}};
    out.AddQuad(corners);
}

}  // namespace engine
