/*
 * Builds the tween for each library call and adds it to the TweenSystem of the target's world,
 * returning the handle from there. Start is the one place where this happens; VectorTo and AxisTo
 * sit above it for positions and scales. The transform tweens read their start value in the
 * constructor, so the state a transform is in when Start is called decides where the tween begins.
 * Kill goes the other way and asks the system to stop what acts on a target.
 */
#include "engine/tween/tween.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/value_tweens.h"

namespace engine::Tween {

namespace {

// The target comes first, to find the world, and the constructor arguments follow. That is why
// callers name the same object twice.
template <class T, class... Args>
TweenHandle Start(const TweenTarget& target, Args&&... args) {
    return target.world().GetSystem<TweenSystem>().Add(std::make_shared<T>(std::forward<Args>(args)...));
}

TweenHandle VectorTo(Transform& transform, TransformVector property, const Vector3& end, float duration) {
    return Start<VectorTween>(transform, transform, property, end, duration);
}

TweenHandle AxisTo(Transform& transform, TransformVector property, int axis, float end, float duration) {
    // The other two components only fill the vector: VectorTween, given an axis, writes just that
    // one and reads the rest again.
    Vector3 target = ReadVector(transform, property);
    target[axis] = end;
    return Start<VectorTween>(transform, transform, property, target, duration, axis);
}

}  // namespace

TweenHandle Move(Transform& transform, const Vector3& end, float duration) {
    return VectorTo(transform, TransformVector::Position, end, duration);
}
TweenHandle MoveLocal(Transform& transform, const Vector3& end, float duration) {
    return VectorTo(transform, TransformVector::LocalPosition, end, duration);
}
TweenHandle MoveX(Transform& transform, float end, float duration) {
    return AxisTo(transform, TransformVector::Position, 0, end, duration);
}
TweenHandle MoveY(Transform& transform, float end, float duration) {
    return AxisTo(transform, TransformVector::Position, 1, end, duration);
}
TweenHandle MoveZ(Transform& transform, float end, float duration) {
    return AxisTo(transform, TransformVector::Position, 2, end, duration);
}

TweenHandle Rotate(Transform& transform, const Vector3& eulerDegrees, float duration) {
    // Full turns are lost in the quaternion: an end of 370 degrees about one axis turns to 10.
    return Start<RotateTween>(transform, transform, EulerToQuaternion(eulerDegrees), duration, false);
}
TweenHandle RotateLocal(Transform& transform, const Vector3& eulerDegrees, float duration) {
    return Start<RotateTween>(transform, transform, EulerToQuaternion(eulerDegrees), duration, true);
}

TweenHandle LookAt(Transform& transform, const Vector3& point, float duration) {
    // The transform knows how to face a point; borrow it for the end rotation.
    const Quaternion start = transform.localRotation();
    transform.LookAt(point);
    const Quaternion end = transform.rotation();
    // The rotation must be back before Start, because RotateTween reads its start from the
    // transform; otherwise start and end would be equal. The end was read as a world rotation,
    // hence the `false` below.
    transform.SetLocalRotation(start);
    return Start<RotateTween>(transform, transform, end, duration, false);
}

TweenHandle Scale(Transform& transform, const Vector3& end, float duration) {
    return VectorTo(transform, TransformVector::LocalScale, end, duration);
}
TweenHandle ScaleX(Transform& transform, float end, float duration) {
    return AxisTo(transform, TransformVector::LocalScale, 0, end, duration);
}
TweenHandle ScaleY(Transform& transform, float end, float duration) {
    return AxisTo(transform, TransformVector::LocalScale, 1, end, duration);
}
TweenHandle ScaleZ(Transform& transform, float end, float duration) {
    return AxisTo(transform, TransformVector::LocalScale, 2, end, duration);
}

TweenHandle Jump(Transform& transform, const Vector3& end, float height, int jumps, float duration) {
    return Start<JumpTween>(transform, transform, end, height, jumps, duration);
}

TweenHandle Path(Transform& transform, const std::vector<Vector3>& points, float duration,
                 std::function<void(int)> onWaypoint) {
    // Only a warning: the tween is still started and the caller still gets a handle, but PathTween
    // then moves nothing and calls no waypoint.
    if (points.empty()) Log::Warning("Tween.Path: no points for '" + transform.gameObject()->name + "'; it stays put");
    return Start<PathTween>(transform, transform, points, duration, std::move(onWaypoint));
}

TweenHandle ShakePosition(Transform& transform, float duration, const Vector3& strength,
                          const ShakeSettings& settings) {
    return Start<ShakeTween>(transform, transform, ShakeTween::Property::Position, duration, strength, settings);
}
TweenHandle ShakeRotation(Transform& transform, float duration, const Vector3& strength,
                          const ShakeSettings& settings) {
    return Start<ShakeTween>(transform, transform, ShakeTween::Property::Rotation, duration, strength, settings);
}

TweenHandle Float(const TweenTarget& owner, float from, float to, float duration,
                  std::function<void(float)> onValue) {
    // The owner stands where the others pass a transform, and its world supplies the system.
    return Start<FloatTween>(owner, owner, from, to, duration, std::move(onValue));
}

TweenHandle DelayedCall(const TweenTarget& owner, float seconds, std::function<void()> fn) {
    return Start<DelayedCallState>(owner, owner, seconds, std::move(fn));
}

int Kill(const TweenTarget& target) {
    // This lookup can come back null; then there is nothing to stop and the count is 0.
    TweenSystem* system = target.world().FindSystem<TweenSystem>();
    return system ? system->Kill(target.object()) : 0;
}

}  // namespace engine::Tween
