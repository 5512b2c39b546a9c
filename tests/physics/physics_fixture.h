#pragma once

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/test_world.h"

namespace physics_testing {

// Writes "receiver<kind>other" for each physics event it receives, into the
// list it is given.
class EventLog : public engine::Component {
public:
    std::vector<std::string>* lines = nullptr;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;
};

// Moves its object by a fixed velocity in every fixed step.
class Mover : public engine::Component {
public:
    engine::Vector3 velocity{0.0f};
    void FixedUpdate() override;
};

class PhysicsTest : public testing_support::TestWorld {
protected:
    // An object with a box collider and an event log.
    engine::GameObject* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                            bool trigger = false, engine::Transform* parent = nullptr);
    engine::Rigidbody* Body(engine::GameObject* object, bool kinematic, bool gravity = false);
    // Runs fixed steps one frame each.
    void FixedSteps(int steps) { Step(steps, engine::Time::fixedDeltaTime); }
    int Count(const std::string& line) const;

    std::vector<std::string> events;
};

}  // namespace physics_testing
