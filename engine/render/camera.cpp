/*
 * Converts between screen pixels and world space, and builds the view and projection matrices of a
 * perspective camera that looks along its local +z. A screen point carries its depth along that
 * axis in z, in world units, and both conversions scale the view's half height at distance 1 by
 * it.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

namespace {
// The field of view is the full vertical angle in degrees: 90 gives tan(45°) = 1.
float HalfHeightAtUnitDistance(float fieldOfView) { return std::tan(glm::radians(fieldOfView) * 0.5f); }
}  // namespace

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float halfHeight = HalfHeightAtUnitDistance(fieldOfView) * screen.z;
    // Pixels map to -1..1 across the screen. At 800x600, 90 degrees and depth 10, x = 800 lands
    // 13.33 units to the right.
    const float x = (2.0f * screen.x / static_cast<float>(Screen::width()) - 1.0f) * halfHeight * aspect();
    const float y = (2.0f * screen.y / static_cast<float>(Screen::height()) - 1.0f) * halfHeight;
    return transform()->position() + transform()->rotation() * Vector3(x, y, screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 local = glm::inverse(transform()->rotation()) * (world - transform()->position());
    // At zero depth the division below has no answer. Behind the camera z is negative and x and y
    // come out mirrored, so callers should check z.
    if (std::abs(local.z) < 1e-6f) return Vector3(0.0f, 0.0f, local.z);
    const float halfHeight = HalfHeightAtUnitDistance(fieldOfView) * local.z;
    const float x = local.x / (halfHeight * aspect());
    const float y = local.y / halfHeight;
    return Vector3((x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
                   (y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 start = ScreenToWorldPoint(Vector3(screen.x, screen.y, nearClipPlane));
    return Ray{start, glm::normalize(start - transform()->position())};
}

glm::mat4 Camera::ViewMatrix() const {
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), transform()->position()) *
                                glm::mat4_cast(transform()->rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix(float aspectRatio) const {
    // The left-handed projection takes +z ahead to GL's clip space, where -z is ahead.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspectRatio, nearClipPlane, farClipPlane);
}

Camera* Camera::main() {
    for (GameObject* object : World::Current().FindGameObjectsWithTag("MainCamera")) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            // Disabled cameras are passed over; with no enabled one the result is null.
            if (camera->enabled()) return camera;
        }
    }
    return nullptr;
}

}  // namespace engine
