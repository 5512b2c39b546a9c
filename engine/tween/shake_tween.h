#pragma once

#include <vector>

#include "engine/tween/transform_tweens.h"

namespace engine {

// How a shake jolts: `vibrato` segments per second (at least 2 in all),
// `randomness` the largest turn in degrees away from straight back, jolts
// rounded to whole units with `snapping`, and with `fadeOut` ever smaller and
// slower jolts.
struct ShakeSettings {
    int vibrato = 10;
    float randomness = 90.0f;
    bool snapping = false;
    bool fadeOut = true;
};

// Jolts the world position (world units) or the local rotation (degrees about
// the object's own axes) about its value at the start, within `strength` on
// each axis. The shake is a chain of eased moves between random offsets, each
// turned back from the one before by up to `randomness`; the last offset is
// zero, so a shake always ends on its start value. The ease shapes every segment.
class ShakeTween : public TransformTween {
public:
    enum class Property { Position, Rotation };

    ShakeTween(Transform& transform, Property property, float seconds, const Vector3& strength,
               const ShakeSettings& settings);
    void Apply(float progress) override;

    int segmentCount() const { return static_cast<int>(offsets_.size()); }

private:
    Vector3 OffsetAt(float time) const;

    Property property_;
    Vector3 strength_;
    bool snapping_;
    Vector3 startPosition_;
    Quaternion startRotation_;
    std::vector<Vector3> offsets_;   // where segment i ends
    std::vector<float> segmentEnds_;  // when segment i ends, s
};

}  // namespace engine
