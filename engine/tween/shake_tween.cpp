/*
 * Plans a shake up front as a chain of random offsets with the times they are reached, then plays
 * it back around a stored start value. All random draws happen in the constructor, so Apply
 * depends only on progress and the ease: it turns progress into seconds, OffsetAt blends between
 * the two offsets around that time, and the result is applied to the start position or rotation.
 */
#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Even over the unit sphere, because equal slices of z cover equal areas; r is the circle's radius
// at height z.
Vector3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float around = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(around), r * std::sin(around), z);
}

// The reverse of `direction`, turned by a random angle within `randomness`
// degrees about a random axis square to it.
Vector3 TurnBack(const Vector3& direction, float randomness) {
    const Vector3 back = -direction;
    // A helper nearly parallel to back would give a cross product near zero, which cannot be
    // normalized reliably.
    const Vector3 helper = std::abs(back.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    const Vector3 side = glm::normalize(glm::cross(back, helper));
    const Vector3 up = glm::cross(back, side);
    const float spin = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const Vector3 axis = std::cos(spin) * side + std::sin(spin) * up;
    const float angle = Random::Range(-randomness, randomness) * kDegToRad;
    // The axis is square to back, so these two terms are the whole rotation; normalizing stops
    // rounding error growing along the chain.
    return glm::normalize(std::cos(angle) * back + std::sin(angle) * glm::cross(axis, back));
}

}  // namespace

ShakeTween::ShakeTween(Transform& transform_, Property property, float seconds, const Vector3& strength,
                       const ShakeSettings& settings)
    : TransformTween(transform_, seconds),
      property_(property),
      strength_(glm::abs(strength)),
      snapping_(settings.snapping),
      startPosition_(transform_.position()),
      startRotation_(transform_.localRotation()) {
    const int n = std::max(2, static_cast<int>(std::floor(static_cast<float>(settings.vibrato) * duration)));
    offsets_.reserve(static_cast<std::size_t>(n));
    Vector3 direction = RandomDirection();
    for (int i = 0; i < n; ++i) {
        // Turns the unit direction, before strength and fade scale it, so uneven strengths do not
        // skew the next turn.
        if (i > 0) direction = TurnBack(direction, settings.randomness);
        const float size = settings.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        offsets_.push_back(i == n - 1 ? Vector3(0.0f) : direction * strength_ * size);
    }
    // With fade out segment i lasts in proportion to (i + 1); the weights sum to n(n + 1)/2.
    float total = 0.0f;
    const float weightSum = settings.fadeOut ? static_cast<float>(n * (n + 1)) / 2.0f : static_cast<float>(n);
    // With fade out, n = 4 and 1 s, segments end at 0.1, 0.3, 0.6 and 1 s.
    for (int i = 0; i < n; ++i) {
        total += settings.fadeOut ? static_cast<float>(i + 1) : 1.0f;
        segmentEnds_.push_back(duration * total / weightSum);
    }
}

Vector3 ShakeTween::OffsetAt(float time) const {
    // In that example 0.2 s falls in segment 1, halfway through. Rounding past the last end gives
    // the final zero offset.
    const auto end = std::lower_bound(segmentEnds_.begin(), segmentEnds_.end(), time);
    if (end == segmentEnds_.end()) return offsets_.back();
    const std::size_t i = static_cast<std::size_t>(end - segmentEnds_.begin());
    const float start = i == 0 ? 0.0f : segmentEnds_[i - 1];
    const float span = *end - start;
    const float within = span > 0.0f ? (time - start) / span : 1.0f;
    const Vector3 from = i == 0 ? Vector3(0.0f) : offsets_[i - 1];
    // Curves that overshoot would leave the strength box; its walls hold.
    return glm::clamp(glm::mix(from, offsets_[i], Eased(within)), -strength_, strength_);
}

void ShakeTween::Apply(float progress) {
    Vector3 offset = progress >= 1.0f ? Vector3(0.0f) : OffsetAt(progress * duration);
    // Whole units, still inside the box.
    if (snapping_) offset = glm::clamp(glm::round(offset), -glm::floor(strength_), glm::floor(strength_));
    // Always built from the stored start, so offsets never accumulate between updates.
    if (property_ == Property::Position) {
        transform().SetPosition(startPosition_ + offset);
    } else {
        transform().SetLocalRotation(startRotation_ * EulerToQuaternion(offset));
    }
}

}  // namespace engine
