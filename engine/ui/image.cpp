/*
 * Turns an image's rectangle into tinted, textured geometry for the UI draw list. Populate works
 * out colour, texture and the area to cover, then takes one of four routes: a single quad, nine
 * quads for a bordered sprite, a cut quad for a straight fill, or a triangle fan for a radial one.
 * All of them build their vertices through QuadPainter, which maps local points to the screen and
 * fractions of the image to the sprite's texture coordinates. SetNativeSize stands apart and only
 * edits the element's RectTransform.
 */
#include "engine/ui/image.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Keeps a reference to the transform and a bare sprite pointer, so a painter must not outlive the
// call that made it.
struct QuadPainter {
    const Sprite* sprite;
    const Affine2& toScreen;
    glm::vec4 color;

    UiVertex Vertex(Vector2 local, Vector2 uvFraction) const {
        return {toScreen.Apply(local), sprite ? sprite->UvAt(uvFraction) : uvFraction, color};
    }
    // A local rectangle showing the part of the sprite between two fractions.
    void Quad(UiDrawList& out, const UiRect& local, Vector2 uvMin, Vector2 uvMax) const {
        // Slices can come out empty, for example where the sprite has no border on one side.
        if (local.empty()) return;
        // Corners run round the rectangle from its minimum, with each texture corner paired to the
        // same position.
        const UiVertex corners[4] = {Vertex(local.min, uvMin), Vertex({local.max.x, local.min.y}, {uvMax.x, uvMin.y}),
                                     Vertex(local.max, uvMax), Vertex({local.min.x, local.max.y}, {uvMin.x, uvMax.y})};
        out.AddQuad(corners);
    }
};

// The point where a ray from the centre of the unit square leaves it.
Vector2 SquareEdge(float angle) {
    const Vector2 dir(std::cos(angle), std::sin(angle));
    // Scaling by the larger component brings that one to exactly 0.5 from the centre. At 45
    // degrees both are about 0.707, which gives the corner (1, 1). The larger is never below about
    // 0.707, so the division is sound.
    return Vector2(0.5f) + dir * (0.5f / std::max(std::abs(dir.x), std::abs(dir.y)));
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) {
        // The anchors must meet, or sizeDelta would be added to a stretched span instead of being
        // the size itself.
        rt->anchorMax = rt->anchorMin;
        rt->sizeDelta = sprite->size();
    }
}

void Image::Populate(UiDrawList& out, const UiRect& rect, const Affine2& toScreen, const Color& tint) {
    const Color c = Multiply(color_, tint);
    if (c.a <= 0.0f || rect.empty()) return;
    const glm::vec4 color(c.r, c.g, c.b, c.a);
    // Has to come before any quad or fan is added, since those carry no texture of their own.
    out.SetTexture(sprite ? sprite->texture : nullptr);
    UiRect area = rect;
    if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
        const Vector2 size = sprite->size();
        // The smaller ratio is the one that fits both ways: a 100x50 sprite in a 200x200 rectangle
        // has ratios 2 and 4, so it is drawn 200x100 in the centre.
        const float scale = std::min(rect.width() / size.x, rect.height() / size.y);
        const Vector2 half = size * scale * 0.5f;
        area = {rect.center() - half, rect.center() + half};
    }
    const QuadPainter painter{sprite.get(), toScreen, color};
    // A sliced image with no sprite or no border falls through to the plain quad below.
    if (type == ImageType::Sliced && sprite && sprite->border != glm::vec4(0.0f)) {
        PopulateSliced(out, area, toScreen, color);
        return;
    }
    if (type != ImageType::Filled) {
        painter.Quad(out, area, {0.0f, 0.0f}, {1.0f, 1.0f});
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(out, area, toScreen, color);
        return;
    }
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    Vector2 uvMin(0.0f);
    Vector2 uvMax(1.0f);
    UiRect part = area;
    // Geometry and texture are cut by the same share, so the fill uncovers the sprite instead of
    // squeezing it. With origin 1, amount 0.25 and an area from 0 to 200, the quad spans 150 to
    // 200 and shows fractions 0.75 to 1.
    if (fillOrigin == 0) {
        uvMax[axis] = amount;
        part.max[axis] = area.min[axis] + area.size()[axis] * amount;
    } else {
        uvMin[axis] = 1.0f - amount;
        part.min[axis] = area.max[axis] - area.size()[axis] * amount;
    }
    painter.Quad(out, part, uvMin, uvMax);
}

void Image::PopulateSliced(UiDrawList& out, const UiRect& rect, const Affine2& toScreen, const glm::vec4& color) {
    const QuadPainter painter{sprite.get(), toScreen, color};
    // Borders in local units, shrunk together when the rectangle is too small for them.
    glm::vec4 border = sprite->border * pixelsPerUnitMultiplier;
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving no middle
    // column. The division happens only when the borders exceed the width, so a zero border never
    // divides.
    const float fitX = border.x + border.z > rect.width() ? rect.width() / (border.x + border.z) : 1.0f;
    const float fitY = border.y + border.w > rect.height() ? rect.height() / (border.y + border.w) : 1.0f;
    border *= glm::vec4(fitX, fitY, fitX, fitY);
    const Vector2 size = sprite->size();
    const float xs[4] = {rect.min.x, rect.min.x + border.x, rect.max.x - border.z, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + border.y, rect.max.y - border.w, rect.max.y};
    // Texture cuts use the sprite's own border, not the scaled one, so shrunken corners show their
    // whole artwork at a smaller size.
    const float us[4] = {0.0f, sprite->border.x / size.x, 1.0f - sprite->border.z / size.x, 1.0f};
    const float vs[4] = {0.0f, sprite->border.y / size.y, 1.0f - sprite->border.w / size.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            painter.Quad(out, {{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}}, {us[col], vs[row]},
                         {us[col + 1], vs[row + 1]});
        }
    }
}

void Image::PopulateRadial(UiDrawList& out, const UiRect& rect, const Affine2& toScreen, const glm::vec4& color) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    const QuadPainter painter{sprite.get(), toScreen, color};
    // Angles anticlockwise from +x; origin 0 bottom, 1 right, 2 top, 3 left.
    const float start = -kPi / 2.0f + kPi / 2.0f * static_cast<float>(((fillOrigin % 4) + 4) % 4);
    // The double modulo above keeps a negative origin in range: -1 becomes 3. Clockwise turns are
    // negative angles.
    const float sweep = 2.0f * kPi * amount * (fillClockwise ? -1.0f : 1.0f);
    auto vertexAt = [&](Vector2 fraction) { return painter.Vertex(rect.At(fraction), fraction); };

    std::vector<UiVertex> fan{vertexAt({0.5f, 0.5f}), vertexAt(SquareEdge(start))};
    // The square's corners lie at odd multiples of 45 degrees; each one passed is a vertex.
    const float quarter = kPi / 2.0f;
    const float step = sweep < 0.0f ? -quarter : quarter;
    // Finds the first corner at or past the start in the turning direction. Clockwise from the
    // bottom (-90 degrees), (-90 - 45) / 90 is -1.5, floored to -2, which gives the corner at
    // -135.
    float corner = sweep < 0.0f ? std::floor((start - kPi / 4.0f) / quarter) * quarter + kPi / 4.0f
                                : std::ceil((start - kPi / 4.0f) / quarter) * quarter + kPi / 4.0f;
    if (std::abs(corner - start) < 1e-5f) corner += step;
    // The comparison is strict because the end point is added after the loop. A full turn passes
    // four corners and ends back on the starting point, which closes the fan.
    while ((sweep < 0.0f ? corner > start + sweep : corner < start + sweep)) {
        fan.push_back(vertexAt(SquareEdge(corner)));
        corner += step;
    }
    fan.push_back(vertexAt(SquareEdge(start + sweep)));
    out.AddFan(fan);
}

}  // namespace engine
