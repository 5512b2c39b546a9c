#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

Quaternion EulerToQuaternion(const Vector3& degrees) {
    const Quaternion qx = glm::angleAxis(degrees.x * kDegToRad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(degrees.y * kDegToRad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(degrees.z * kDegToRad, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vector3 QuaternionToEuler(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; read the angles back from its matrix entries.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[col][row].
    const float m12 = m[2][1];
    const float sx = -m12;
    float x, y, z;
    if (std::abs(sx) > 0.99999f) {
        // Looking straight up or down: Y and Z turn about the same axis, so
        // put the whole turn into Y.
        x = sx > 0 ? 90.0f : -90.0f;
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]) * kRadToDeg;
    } else {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f)) * kRadToDeg;
        y = std::atan2(m[2][0], m[2][2]) * kRadToDeg;
        z = std::atan2(m[0][1], m[1][1]) * kRadToDeg;
    }
    return Vector3(NormalizeAngle(x), NormalizeAngle(y), NormalizeAngle(z));
}

}  // namespace engine
