/*
 * Moves, turns and hops a transform between a start value and an end value. Each tween constructor
 * reads the start from the transform and stores it, and each Apply works from that stored pair and
 * the eased progress, so no error builds up from frame to frame. ReadVector and WriteVector let
 * one tween class serve all three vector properties.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 ReadVector(const Transform& transform, TransformVector property) {
    switch (property) {
        case TransformVector::Position: return transform.position();
        case TransformVector::LocalPosition: return transform.localPosition();
        case TransformVector::LocalScale: return transform.localScale();
    }
    return Vector3(0.0f);
}

void WriteVector(Transform& transform, TransformVector property, const Vector3& value) {
    switch (property) {
        case TransformVector::Position: transform.SetPosition(value); break;
        case TransformVector::LocalPosition: transform.SetLocalPosition(value); break;
        case TransformVector::LocalScale: transform.SetLocalScale(value); break;
    }
}

VectorTween::VectorTween(Transform& transform_, TransformVector property, const Vector3& end, float seconds,
                         int axis)
    : TransformTween(transform_, seconds),
      property_(property),
      from_(ReadVector(transform_, property)),
      to_(end),
      axis_(axis) {}

void VectorTween::Apply(float progress) {
    // mix does not clamp, so an eased value of 1.1 between 0 and 10 gives 11 and the overshoot
    // shows.
    const Vector3 value = glm::mix(from_, to_, Eased(progress));
    if (axis_ == kAllAxes) {
        WriteVector(transform(), property_, value);
        return;
    }
    // Read afresh at each update, so that what others wrote to the other two axes since the last
    // one is kept.
    Vector3 current = ReadVector(transform(), property_);
    current[axis_] = value[axis_];
    WriteVector(transform(), property_, current);
}

RotateTween::RotateTween(Transform& transform_, const Quaternion& end, float seconds, bool local)
    : TransformTween(transform_, seconds),
      from_(local ? transform_.localRotation() : transform_.rotation()),
      to_(end),
      local_(local) {
    // q and -q are the same orientation; pick the one the short way round.
    if (glm::dot(from_, to_) < 0.0f) to_ = -to_;
}

void RotateTween::Apply(float progress) {
    const Quaternion value = glm::slerp(from_, to_, Eased(progress));
    if (local_) {
        transform().SetLocalRotation(value);
    } else {
        transform().SetRotation(value);
    }
}

JumpTween::JumpTween(Transform& transform_, const Vector3& end, float height, int jumps, float seconds)
    : TransformTween(transform_, seconds),
      from_(transform_.position()),
      to_(end),
      height_(height),
      jumps_(std::max(1, jumps)) {}

void JumpTween::Apply(float progress) {
    const float f = Eased(progress);
    const float hops = static_cast<float>(jumps_) * f;
    // floor keeps g from going negative when f does. With 2 jumps, f = 0.25 gives g = 0.5 and the
    // full height; f = 0.5 gives g = 0, a landing.
    const float g = hops - std::floor(hops);
    Vector3 value = glm::mix(from_, to_, f);
    value.y += height_ * 4.0f * g * (1.0f - g);
    transform().SetPosition(value);
}

}  // namespace engine
