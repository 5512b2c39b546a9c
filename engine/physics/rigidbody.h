#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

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
    // The simulation's side of the body, asked by DynamicBodies at each step.
    friend class DynamicBodies;
    // The velocity SetVelocity asked for since the last step, once.
    std::optional<Vector3> TakeSetVelocity();
    // The force AddForce asked for since the last step, once.
    Vector3 TakeForce();
    // While kinematic nothing pushes the body: what was asked is dropped.
    void DropPushes();
    // The velocity the last step left the body with.
    void RecordVelocity(const Vector3& velocity) { velocity_ = velocity; }

    Vector3 velocity_{0.0f};
    bool velocitySet_ = false;
    Vector3 pendingForce_{0.0f};
};

}  // namespace engine
