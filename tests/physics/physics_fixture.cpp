/*
 * Builds the boxes and bodies used by the physics tests and records their events as text lines in
 * one shared list, in the order of arrival, for Count to search.
 */
#include "tests/physics/physics_fixture.h"

#include <algorithm>

#include "engine/core/time.h"

namespace physics_testing {

using namespace engine;

void EventLog::OnTriggerEnter(Collider& other) {
    lines->push_back(gameObject()->name + " trigger " + other.gameObject()->name);
}

void EventLog::OnCollisionEnter(Collision& collision) {
    lines->push_back(gameObject()->name + " collision " + collision.gameObject()->name);
}

void Mover::FixedUpdate() { transform()->Translate(velocity * Time::deltaTime); }

GameObject* PhysicsTest::Box(const std::string& name, Vector3 position, Vector3 size, bool trigger,
                             Transform* parent) {
    GameObject* object = world.CreateGameObject(name, parent);
    // The position is in world space even when a parent is given.
    object->transform()->SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    object->AddComponent<EventLog>()->lines = &events;
    return object;
}

Rigidbody* PhysicsTest::Body(GameObject* object, bool kinematic, bool gravity) {
    auto* body = object->AddComponent<Rigidbody>();
    body->isKinematic = kinematic;
    body->useGravity = gravity;
    return body;
}

// Matches whole lines, so receiver, kind and other must all agree.
int PhysicsTest::Count(const std::string& line) const {
    return static_cast<int>(std::count(events.begin(), events.end(), line));
}

}  // namespace physics_testing
