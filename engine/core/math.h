#pragma once

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector3 = glm::vec3;
using Quaternion = glm::quat;

// Euler angles in degrees, applied Z first, then X, then Y.
Quaternion EulerToQuaternion(const Vector3& degrees);
// The inverse of EulerToQuaternion, each angle normalised to [0, 360).
Vector3 QuaternionToEuler(const Quaternion& q);
// An angle in degrees moved into [0, 360).
float NormalizeAngle(float degrees);

inline Quaternion IdentityRotation() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

}  // namespace engine
