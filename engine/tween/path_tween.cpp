/*
 * Moves a transform along a sampled curve by eased distance and reports the points it passes.
 */
#include "engine/tween/path_tween.h"

#include <algorithm>

namespace engine {

PathTween::PathTween(Transform& transform_, const std::vector<Vector3>& points, float seconds,
                     std::function<void(int)> onWaypoint)
    : TransformTween(transform_, seconds), path_(points), onWaypoint_(std::move(onWaypoint)) {
    if (path_.pointCount() > 0) transform_.SetPosition(path_.PointAtDistance(0.0f));
}

void PathTween::Apply(float progress) {
    if (path_.pointCount() == 0) return;
    // Curves that overshoot would run off the ends; the ends hold instead.
    const float distance = std::clamp(Eased(progress), 0.0f, 1.0f) * path_.length();
    transform().SetPosition(path_.PointAtDistance(distance));
    // One large step can pass several points, so they are reported in turn. The callback may run
    // any code, so alive() is asked again before going on.
    while (nextWaypoint_ < path_.pointCount() && path_.DistanceAtPoint(nextWaypoint_) <= distance) {
        const int reached = nextWaypoint_++;
        if (onWaypoint_) onWaypoint_(reached);
        if (!alive()) return;
    }
}

}  // namespace engine
