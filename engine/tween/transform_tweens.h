#pragma once

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_state.h"

namespace engine {

// A tween whose target is a transform.
class TransformTween : public TweenState {
public:
    TransformTween(Transform& transform, float seconds) : TweenState(transform, seconds) {}

protected:
    // Only valid inside Apply, where the target is known to be alive.
    Transform& transform() const { return static_cast<Transform&>(*target.get()); }
};

// The vector properties of a transform that tweens move.
enum class TransformVector { Position, LocalPosition, LocalScale };

Vector3 ReadVector(const Transform& transform, TransformVector property);
void WriteVector(Transform& transform, TransformVector property, const Vector3& value);

// Moves a position or scale from its value at the start to `end`, on every
// axis or on one (0 x, 1 y, 2 z) leaving the other two to whatever else moves them.
class VectorTween : public TransformTween {
public:
    static constexpr int kAllAxes = -1;

    VectorTween(Transform& transform, TransformVector property, const Vector3& end, float seconds,
                int axis = kAllAxes);
    void Apply(float progress) override;

private:
    TransformVector property_;
    Vector3 from_;
    Vector3 to_;
    int axis_;
};

// Turns the world or local rotation to `end` along the shorter arc.
class RotateTween : public TransformTween {
public:
    RotateTween(Transform& transform, const Quaternion& end, float seconds, bool local);
    void Apply(float progress) override;

private:
    Quaternion from_;
    Quaternion to_;
    bool local_;
};

// Hops the world position to `end`: x and z (and y's baseline) follow the
// eased fraction f, and y adds an arc of height × 4g(1 − g), g being the
// fractional part of jumps × f.
class JumpTween : public TransformTween {
public:
    JumpTween(Transform& transform, const Vector3& end, float height, int jumps, float seconds);
    void Apply(float progress) override;

private:
    Vector3 from_;
    Vector3 to_;
    float height_;
    int jumps_;
};

}  // namespace engine
