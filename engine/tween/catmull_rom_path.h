#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// A Catmull-Rom curve through points in 3D, walked at constant speed. Each
// segment is cut into kSubdivisions straight pieces whose ends lie on the
// curve, and distance is measured along those pieces. The open ends use
// mirrored control points: before the first point its reflection of the
// second, after the last its reflection of the one before. A point repeating
// the one before it adds no loop; it is reached together with that one.
class CatmullRomPath {
public:
    static constexpr int kSubdivisions = 10;

    explicit CatmullRomPath(const std::vector<Vector3>& points);

    // The points as given, repeats included.
    int pointCount() const { return static_cast<int>(pointSample_.size()); }
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    // Distance along the path from the first point to point `index`.
    float DistanceAtPoint(int index) const;
    // The point `distance` along the path, clamped to its ends.
    Vector3 PointAtDistance(float distance) const;

private:
    static Vector3 Evaluate(const std::vector<Vector3>& points, int segment, float u);

    std::vector<Vector3> samples_;
    std::vector<float> lengths_;     // cumulative, one per sample
    std::vector<int> pointSample_;  // the sample each given point sits on
};

}  // namespace engine
