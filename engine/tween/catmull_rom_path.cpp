/*
 * Turns a list of points into short straight pieces along a smooth curve and finds places on it by
 * distance. The constructor does all the curve evaluation; afterwards DistanceAtPoint and
 * PointAtDistance only read the samples and their running lengths, which are filled in step so
 * that one index serves both.
 */
#include "engine/tween/catmull_rom_path.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(const std::vector<Vector3>& points) {
    std::vector<Vector3> distinct;
    for (const Vector3& p : points) {
        if (distinct.empty() || p != distinct.back()) distinct.push_back(p);
        // A repeated point shares the sample of the one before it: A, A, B gives 0, 0, 10.
        pointSample_.push_back((static_cast<int>(distinct.size()) - 1) * kSubdivisions);
    }
    if (distinct.empty()) return;
    samples_.push_back(distinct.front());
    lengths_.push_back(0.0f);
    const int segments = static_cast<int>(distinct.size()) - 1;
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= kSubdivisions; ++k) {
            // The piece ends exactly on the next point, not a rounding error off it.
            const Vector3 sample = k == kSubdivisions ? distinct[static_cast<std::size_t>(s + 1)]
                                                      : Evaluate(distinct, s, static_cast<float>(k) / kSubdivisions);
            lengths_.push_back(lengths_.back() + glm::distance(samples_.back(), sample));
            samples_.push_back(sample);
        }
    }
}

float CatmullRomPath::DistanceAtPoint(int index) const {
    if (pointSample_.empty()) return 0.0f;
    const int point = std::clamp(index, 0, pointCount() - 1);
    return lengths_[static_cast<std::size_t>(pointSample_[static_cast<std::size_t>(point)])];
}

Vector3 CatmullRomPath::PointAtDistance(float distance) const {
    if (samples_.empty()) return Vector3(0.0f);
    // The negated test also sends NaN to the first point. Past this line and the next, upper_bound
    // always finds an entry and `next` is at least 1, since lengths_[0] is 0.
    if (!(distance > 0.0f)) return samples_.front();
    if (distance >= length()) return samples_.back();
    // The first sample beyond `distance`; the one before it is at or below.
    const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const std::size_t next = static_cast<std::size_t>(above - lengths_.begin());
    const float start = lengths_[next - 1];
    const float span = *above - start;
    return glm::mix(samples_[next - 1], samples_[next], span > 0.0f ? (distance - start) / span : 0.0f);
}

Vector3 CatmullRomPath::Evaluate(const std::vector<Vector3>& points, int segment, float u) {
    const int last = static_cast<int>(points.size()) - 1;
    // Needs two points or more, which holds because the constructor calls Evaluate only when there
    // is a segment.
    auto control = [&](int index) {
        if (index < 0) return 2.0f * points.front() - points[1];
        if (index > last) return 2.0f * points.back() - points[static_cast<std::size_t>(last - 1)];
        return points[static_cast<std::size_t>(index)];
    };
    const Vector3 p0 = control(segment - 1);
    const Vector3 p1 = control(segment);
    const Vector3 p2 = control(segment + 1);
    const Vector3 p3 = control(segment + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Gives p1 at u = 0 and p2 at u = 1, so neighbouring segments join.
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace engine
