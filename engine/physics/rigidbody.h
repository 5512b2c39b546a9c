#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsScene;

// Axes a body may not move along or turn about, in world axes.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints axis) {
    return (static_cast<int>(set) & static_cast<int>(axis)) == static_cast<int>(axis);
}

// Makes the object's solid box colliders one simulated body. A dynamic body
// moves under gravity, forces and contacts and writes its pose back to the
// transform; a kinematic one follows its transform. Settings changed at run
// time take effect at the next fixed step.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // World units per second, as of the last fixed step.
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    // Pushes for exactly the next fixed step; ignored while kinematic.
    void AddForce(const Vector3& force) { pendingForce_ += force; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;

    Vector3 velocity_{0.0f};
    bool velocitySet_ = false;
    Vector3 pendingForce_{0.0f};
};

}  // namespace engine
