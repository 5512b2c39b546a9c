#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/serialize/color.h"

namespace engine {

// What fills the picture behind everything drawn.
enum class CameraClearFlags {
    Skybox,      // the scene's sky material (RenderSettings), else the background colour
    SolidColor,  // the background colour
};

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective camera looking along its object's forward axis (+z), with
// the screen's aspect ratio. Screen points are pixels from the bottom-left
// corner with z the distance in front of the camera.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    float aspect() const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Starts on the near plane.
    Ray ScreenPointToRay(const Vector3& screen) const;

    // World to view space (x right, y up, +z ahead).
    glm::mat4 ViewMatrix() const;
    // View space to GL's clip space for a picture of this width / height.
    glm::mat4 ProjectionMatrix(float aspectRatio) const;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
};

}  // namespace engine
