#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_state.h"

// The tween library as game code uses it.
//
//   Tween::Move(*transform(), end, 1.0f).SetEase(ease).OnComplete([this] { Back(); });
//   Tween::DelayedCall(*this, 0.05f, [this] { Move(isLoop); });
//   Tween::Kill(*transform());
//
// Every tween reads its start value when it is made and first advances in the
// next frame, after routines and named invokes, in scaled time: at time scale
// 0 it stands still. Tweens run in the order they were started, so of two
// tweens on one value the later decides it. Each acts on a target and is
// dropped without a word when the target is destroyed; callbacks never see a
// destroyed target. A zero duration completes on the next update, at the end
// value. Positions are world positions unless the name says Local; scales are
// local; angles are Euler degrees. Delayed calls count unscaled time, so they
// fire while the time scale is 0.
namespace engine::Tween {

TweenHandle Move(Transform& transform, const Vector3& end, float duration);
TweenHandle MoveLocal(Transform& transform, const Vector3& end, float duration);
// One world axis; the other two stay free for other motion.
TweenHandle MoveX(Transform& transform, float end, float duration);
TweenHandle MoveY(Transform& transform, float end, float duration);
TweenHandle MoveZ(Transform& transform, float end, float duration);

// Turns to world (or local) Euler angles the shortest way, never more than
// half a turn: 350° to 10° turns 20°.
TweenHandle Rotate(Transform& transform, const Vector3& eulerDegrees, float duration);
TweenHandle RotateLocal(Transform& transform, const Vector3& eulerDegrees, float duration);
// Turns so the forward axis faces `point`, as seen from where the tween starts.
TweenHandle LookAt(Transform& transform, const Vector3& point, float duration);

TweenHandle Scale(Transform& transform, const Vector3& end, float duration);
TweenHandle ScaleX(Transform& transform, float end, float duration);
TweenHandle ScaleY(Transform& transform, float end, float duration);
TweenHandle ScaleZ(Transform& transform, float end, float duration);

// Hops to `end` in `jumps` arcs (fewer than 1 counts as 1), each rising
// `height` above the straight line from start to end.
TweenHandle Jump(Transform& transform, const Vector3& end, float height, int jumps, float duration);

// Puts the object on points[0] at once, then carries it through every point
// along a Catmull-Rom curve at constant speed. onWaypoint(i) runs once per
// point as it is reached, in order, point 0 on the first update.
TweenHandle Path(Transform& transform, const std::vector<Vector3>& points, float duration,
                 std::function<void(int)> onWaypoint = {});

// Jolts the world position (strength in world units per axis) or the
// rotation (degrees per axis) and ends exactly where it began. SetEase shapes
// every jolt.
TweenHandle ShakePosition(Transform& transform, float duration, const Vector3& strength,
                          const ShakeSettings& settings = {});
TweenHandle ShakeRotation(Transform& transform, float duration, const Vector3& strength,
                          const ShakeSettings& settings = {});

// Runs a number from `from` to `to`, handing each value to `onValue`; it
// lives as long as `owner`.
TweenHandle Float(const TweenTarget& owner, float from, float to, float duration,
                  std::function<void(float)> onValue);

// Anything drawn with a colour read by color() and written by SetColor(),
// whose .a is the opacity: sprites, images, texts.
template <class T>
concept Colored = std::derived_from<T, Component> && requires(T& t) {
    t.color().a;
    t.SetColor(t.color());
};

// Fades the opacity to `endAlpha`, keeping the colour itself.
template <Colored T>
TweenHandle Fade(T& target, float endAlpha, float duration) {
    return Float(target, target.color().a, endAlpha, duration, [ref = Ref<T>(&target)](float alpha) {
        auto color = ref->color();
        color.a = alpha;
        ref->SetColor(color);
    });
}

// Runs `fn` once, `seconds` of unscaled time from now, unless `owner` is
// destroyed first. Kill(target) leaves delayed calls alone; the handle's
// Kill cancels one.
TweenHandle DelayedCall(const TweenTarget& owner, float seconds, std::function<void()> fn);

// Stops every tween acting on `target` (for a game object, also those on its
// components) where it stands, running no completion. Returns how many.
int Kill(const TweenTarget& target);

}  // namespace engine::Tween
