#pragma once

#include <functional>
#include <vector>

#include "engine/tween/catmull_rom_path.h"
#include "engine/tween/transform_tweens.h"

namespace engine {

// Carries the world position along a Catmull-Rom path at constant speed: the
// eased fraction is the share of the path's length travelled. The object is
// put on the first point when the tween is made; `onWaypoint(i)` runs once
// per point, in order, as the object reaches it (point 0 on the first update).
class PathTween : public TransformTween {
public:
    PathTween(Transform& transform, const std::vector<Vector3>& points, float seconds,
              std::function<void(int)> onWaypoint);
    void Apply(float progress) override;

private:
    CatmullRomPath path_;
    std::function<void(int)> onWaypoint_;
    int nextWaypoint_ = 0;
};

}  // namespace engine
