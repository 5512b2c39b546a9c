#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/world_system.h"

namespace engine {

class BoxCollider;
class PhysicsScene;
class Rigidbody;
class World;

// The world's physics. After each round of FixedUpdate it brings the
// colliders' placements into the simulation, steps it by the fixed delta,
// writes dynamic bodies back to their transforms and calls OnTriggerEnter /
// OnCollisionEnter for every pair that began touching in that step.
class PhysicsSystem : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Physics;

    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    // Colliders and bodies take part from the moment they are enabled on an
    // active object until they are disabled, deactivated or destroyed.
    void Register(BoxCollider& collider);
    void Unregister(BoxCollider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    void FixedStep(float dt) override;
    void OnComponentDestroyed(Component& component) override;

private:
    std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace engine
