/*
 * Draws icon sprites from signed distance functions and keeps them for later requests. Make picks
 * the shape, a Canvas2D evaluates its distance at each pixel centre and blends the colour in, and
 * the result becomes a texture and a sprite. The cache holds finished sprites beside the futures
 * of those on worker threads. It has no lock, so requests and background starts must come from one
 * thread; the workers only return their sprite through the future.
 */
#include "engine/ui/builtin_sprites.h"

#include <array>
#include <cmath>
#include <functional>
#include <future>
#include <numbers>
#include <span>
#include <vector>

namespace engine {
namespace {

using glm::vec2;

// Signed distances in the shape's own units: the square [-1, 1] x [-1, 1], y up.
float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// `half` is the half extent with the corners included. The box is shrunk by r and the distance
// then reduced by r, which rounds the corners: with half (1, 1) and r 0.625 the corner point (1,
// 1) gives 0.884 - 0.625 = 0.259, outside.
float RoundBox(vec2 p, vec2 c, vec2 half, float r) {
    const vec2 q = glm::abs(p - c) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A stroke with round ends: h is the nearest point along a to b, held to 0..1. `thickness` is the
// radius, so half the stroke's width. The ends must differ, or the division is 0 / 0.
float Segment(vec2 p, vec2 a, vec2 b, float thickness) {
    const vec2 pa = p - a;
    const vec2 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge crossed by a horizontal ray from p, so an odd number of crossings means inside. Needs
// at least one vertex, and neighbours that differ.
float Polygon(vec2 p, std::span<const vec2> v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i];
        const vec2 w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Star(vec2 p) {
    std::array<vec2, 10> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
        // Ten points 36 degrees apart, starting straight up: even ones are tips, odd ones the
        // notches between them.
        const float r = i % 2 == 0 ? 0.98f : 0.43f;
        points[i] = vec2(std::cos(angle), std::sin(angle) - 0.06f) * r;
    }
    // Subtracting from a distance grows the shape and rounds its tips, here by 0.02.
    return Polygon(p, points) - 0.02f;
}

float Arrow(vec2 p) {
    const std::array<vec2, 7> points{vec2(-0.82f, 0.2f), vec2(0.05f, 0.2f), vec2(0.05f, 0.62f), vec2(0.86f, 0.0f),
                                     vec2(0.05f, -0.62f), vec2(0.05f, -0.2f), vec2(-0.82f, -0.2f)};
    return Polygon(p, points) - 0.04f;
}

float Key(vec2 p) {
    // The larger of one distance and another's negative cuts the second shape out, here the hole.
    // The shaft starts at x = -0.27, right of the hole's edge at -0.33, so the union below does
    // not fill it.
    const float ring = std::max(Circle(p, {-0.5f, 0.0f}, 0.4f), -Circle(p, {-0.5f, 0.0f}, 0.17f));
    const float shaft = RoundBox(p, {0.33f, 0.0f}, {0.6f, 0.11f}, 0.04f);
    const float tooth1 = RoundBox(p, {0.58f, -0.24f}, {0.07f, 0.2f}, 0.03f);
    const float tooth2 = RoundBox(p, {0.84f, -0.2f}, {0.07f, 0.16f}, 0.03f);
    return std::min({ring, shaft, tooth1, tooth2});
}

float Lock(vec2 p) {
    const vec2 hinge{0.0f, 0.18f};
    // Only the upper half of the ring counts; below the hinge the huge value loses every min, and
    // the legs carry on at the same radius 0.38 and half width 0.11.
    const float arc = p.y >= hinge.y ? std::abs(glm::length(p - hinge) - 0.38f) - 0.11f : 1e9f;
    const float legs = std::min(Segment(p, {-0.38f, hinge.y}, {-0.38f, -0.2f}, 0.11f),
                                Segment(p, {0.38f, hinge.y}, {0.38f, -0.2f}, 0.11f));
    const float body = RoundBox(p, {0.0f, -0.42f}, {0.68f, 0.5f}, 0.14f);
    const float keyhole =
        std::min(Circle(p, {0.0f, -0.32f}, 0.13f), RoundBox(p, {0.0f, -0.55f}, {0.055f, 0.2f}, 0.02f));
    // The keyhole is cut from the body before the union, so it cannot bite into the shackle.
    return std::min({arc, legs, std::max(body, -keyhole)});
}

// Coverage of a signed distance, with a one-pixel soft edge.
float Coverage(float distance, float pixelsPerUnit) { return std::clamp(0.5f - distance * pixelsPerUnit, 0.0f, 1.0f); }

// A square float image with straight (not premultiplied) alpha, transparent at first. Fills stack
// in call order.
class Canvas2D {
public:
    explicit Canvas2D(int size) : size_(size), rgba_(static_cast<std::size_t>(size) * size * 4, 0.0f) {}

    // Paints `color` over the image where the distance is negative.
    void Fill(const std::function<float(vec2)>& distance, glm::vec4 color) {
        const float ppu = static_cast<float>(size_) / 2.0f;
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                // Samples the pixel centre and flips y, since row 0 is the top: at size 128 the
                // first pixel lies at (-0.992, 0.992).
                const vec2 p((static_cast<float>(x) + 0.5f) / ppu - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) / ppu);
                const float a = Coverage(distance(p), ppu) * color.a;
                if (a <= 0.0f) continue;
                float* px = &rgba_[(static_cast<std::size_t>(y) * size_ + x) * 4];
                // Source-over blending. The skip above keeps a, and so the divisor outA, above
                // zero; the old alpha is still needed by the colours and is replaced after them.
                const float outA = a + px[3] * (1.0f - a);
                for (int c = 0; c < 3; ++c) {
                    px[c] = (color[c] * a + px[c] * px[3] * (1.0f - a)) / outA;
                }
                px[3] = outA;
            }
        }
    }

    std::shared_ptr<Texture> ToTexture(const std::string& name) const {
        std::vector<std::uint8_t> bytes(rgba_.size());
        for (std::size_t i = 0; i < rgba_.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(std::lround(std::clamp(rgba_[i], 0.0f, 1.0f) * 255.0f));
        }
        return std::make_shared<Texture>(name, size_, size_, std::move(bytes));
    }

private:
    int size_;
    std::vector<float> rgba_;
};

// Must follow the order of the enum: Make and BuiltinSprite index by the enum's value, the loops
// below by position here.
constexpr std::array<BuiltinShape, 7> kShapes{BuiltinShape::RoundedRect, BuiltinShape::Circle, BuiltinShape::Coin,
                                              BuiltinShape::Key,         BuiltinShape::Lock,   BuiltinShape::Star,
                                              BuiltinShape::Arrow};
constexpr std::array<const char*, kShapes.size()> kShapeNames{"RoundedRect", "Circle", "Coin", "Key",
                                                              "Lock",        "Star",   "Arrow"};

constexpr glm::vec4 kWhite{1.0f};

std::shared_ptr<Sprite> Make(BuiltinShape shape) {
    constexpr int kIconSize = 128;
    Canvas2D canvas(kIconSize);
    glm::vec4 border{0.0f};
    switch (shape) {
        case BuiltinShape::RoundedRect:
            // A radius of 40 pixels; the slice keeps the whole corner.
            canvas.Fill([](vec2 p) { return RoundBox(p, {0.0f, 0.0f}, {1.0f, 1.0f}, 40.0f / 64.0f); }, kWhite);
            // Four pixels more than the radius, which leaves 128 - 2 * 44 = 40 pixels in the
            // middle to stretch.
            border = glm::vec4(44.0f);
            break;
        case BuiltinShape::Circle:
            canvas.Fill([](vec2 p) { return Circle(p, {0.0f, 0.0f}, 0.97f); }, kWhite);
            break;
        case BuiltinShape::Coin:
            // Painted from the back: rim, face, ring, star, then a translucent highlight.
            canvas.Fill([](vec2 p) { return Circle(p, {0.0f, 0.0f}, 0.96f); }, {0.80f, 0.50f, 0.05f, 1.0f});
            canvas.Fill([](vec2 p) { return Circle(p, {0.0f, 0.06f}, 0.84f); }, {1.0f, 0.80f, 0.18f, 1.0f});
            // The absolute value turns the circle into a ring, 0.035 to either side of its
            // outline.
            canvas.Fill([](vec2 p) { return std::abs(Circle(p, {0.0f, 0.03f}, 0.64f)) - 0.035f; },
                        {0.86f, 0.58f, 0.08f, 1.0f});
            // Scaling p by 2.3 shrinks the star; dividing the result by 2.3 restores canvas units,
            // so the soft edge stays one pixel wide.
            canvas.Fill([](vec2 p) { return Star((p - vec2(0.0f, 0.03f)) * 2.3f) / 2.3f; },
                        {0.90f, 0.62f, 0.10f, 1.0f});
            canvas.Fill([](vec2 p) { return Circle(p, {-0.36f, 0.46f}, 0.11f); }, {1.0f, 0.97f, 0.8f, 0.75f});
            break;
        case BuiltinShape::Key:
            canvas.Fill(Key, kWhite);
            break;
        case BuiltinShape::Lock:
            canvas.Fill(Lock, kWhite);
            break;
        case BuiltinShape::Star:
            canvas.Fill(Star, kWhite);
            break;
        case BuiltinShape::Arrow:
            canvas.Fill(Arrow, kWhite);
            break;
    }
    const std::string name = kShapeNames[static_cast<std::size_t>(shape)];
    auto sprite = Sprite::FromTexture(canvas.ToTexture(name), name);
    sprite->border = border;
    return sprite;
}

// The shapes made so far, and those being drawn by DrawBuiltinSpritesInBackground.
struct Made {
    std::array<std::shared_ptr<Sprite>, kShapes.size()> sprites;
    // A future from std::async waits for its task when destroyed, so at exit the cache waits for
    // drawings nobody collected.
    std::array<std::future<std::shared_ptr<Sprite>>, kShapes.size()> drawing;
};

Made& Cache() {
    static Made made;
    return made;
}

}  // namespace

std::shared_ptr<Sprite> BuiltinSprite(BuiltinShape shape) {
    Made& made = Cache();
    const auto i = static_cast<std::size_t>(shape);
    // get() waits if need be and leaves the future invalid, so its result must be stored for the
    // next call. A shape never started in the background is drawn right here.
    if (!made.sprites[i]) made.sprites[i] = made.drawing[i].valid() ? made.drawing[i].get() : Make(shape);
    return made.sprites[i];
}

void DrawBuiltinSpritesInBackground() {
    Made& made = Cache();
    for (std::size_t i = 0; i < kShapes.size(); ++i) {
        if (made.sprites[i] || made.drawing[i].valid()) continue;
        // The async policy forces a thread; the default one could put the drawing off until get().
        made.drawing[i] = std::async(std::launch::async, Make, kShapes[i]);
    }
}

// The match is exact and case-sensitive, and only a matching shape gets drawn.
std::shared_ptr<Sprite> FindBuiltinSprite(const std::string& name) {
    for (std::size_t i = 0; i < kShapes.size(); ++i) {
        if (kShapeNames[i] == name) return BuiltinSprite(kShapes[i]);
    }
    return nullptr;
}

}  // namespace engine
