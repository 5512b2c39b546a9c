#pragma once

#include <algorithm>

#include "engine/core/math.h"
#include "engine/serialize/color.h"

namespace engine {

using Vector2 = glm::vec2;

// An axis-aligned rectangle by its corners.
struct UiRect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};

    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // A point at normalised coordinates (0,0 bottom-left, 1,1 top-right).
    Vector2 At(Vector2 normalized) const { return min + size() * normalized; }
    UiRect Intersect(const UiRect& other) const {
        return {glm::max(min, other.min), glm::max(glm::max(min, other.min), glm::min(max, other.max))};
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

// A 2D affine map (scale, rotation, translation) from an element's local
// units to screen pixels.
struct Affine2 {
    glm::mat2 linear{1.0f};
    Vector2 offset{0.0f};

    Vector2 Apply(Vector2 p) const { return linear * p + offset; }
    Vector2 ApplyVector(Vector2 v) const { return linear * v; }
    Affine2 Inverse() const {
        const glm::mat2 inv = glm::inverse(linear);
        return {inv, -(inv * offset)};
    }
    // The map that applies `inner` first, then this one.
    Affine2 operator*(const Affine2& inner) const { return {linear * inner.linear, linear * inner.offset + offset}; }
    // How many pixels one local unit spans (the larger axis).
    float Scale() const { return std::max(glm::length(linear[0]), glm::length(linear[1])); }
    // Only scale and translation: the local rectangle stays axis-aligned on screen.
    bool IsAxisAligned() const { return linear[0][1] == 0.0f && linear[1][0] == 0.0f; }

    static Affine2 Translation(Vector2 t) { return {glm::mat2(1.0f), t}; }
};

// The screen-space bounding box of a local rectangle.
UiRect BoundsOnScreen(const UiRect& local, const Affine2& toScreen);

inline Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
