/*
 * Passes registrations and settings on to one PhysicsScene and turns the touching pairs from its
 * step into enter hooks on both objects' components. FixedStep lets the scene finish stepping
 * before it dispatches, so hooks run after the bodies have been written back. A hook may destroy
 * or disable either collider, so the event's references are tested again between calls.
 */
#include "engine/physics/physics_system.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_scene.h"

namespace engine {

namespace {

bool Live(const Ref<BoxCollider>& collider) { return collider && collider->isActiveAndEnabled(); }

// Calls the hook on every woken component of the receiver's object while
// both colliders exist; handlers may destroy either, or add components.
template <class Hook>
void Deliver(const Ref<BoxCollider>& receiver, const Ref<BoxCollider>& other, Hook hook) {
    // The components are copied into Refs first, because a hook that adds or removes one would
    // change the list being walked. A component added by a hook gets no call for this event.
    std::vector<Ref<Component>> targets;
    for (const auto& component : receiver->gameObject()->components()) targets.emplace_back(component.get());
    for (const Ref<Component>& target : targets) {
        // Both parameters refer to the event's own Refs, so a collider destroyed by one hook is
        // noticed before the next. Disabling a collider does not end this loop; it only stops
        // Dispatch from going on to the other side.
        if (!receiver || !other) return;
        if (target && target->awakened()) hook(*target);
    }
}

void Dispatch(const PairEvent& event) {
    // A pair that an earlier handler ended is not reported.
    if (!Live(event.a) || !Live(event.b)) return;
    if (event.trigger) {
        Deliver(event.a, event.b, [&](Component& c) { c.OnTriggerEnter(*event.b); });
        if (!Live(event.a) || !Live(event.b)) return;
        Deliver(event.b, event.a, [&](Component& c) { c.OnTriggerEnter(*event.a); });
        return;
    }
    Collision forA{Ref<Collider>(event.b.get()), event.contacts};
    Deliver(event.a, event.b, [&](Component& c) { c.OnCollisionEnter(forA); });
    if (!Live(event.a) || !Live(event.b)) return;
    Collision forB{Ref<Collider>(event.a.get()), event.contacts};
    // forB holds its own copy of the contacts, so the flip leaves the event as it was: a normal of
    // (0, 1, 0) for a reaches b as (0, -1, 0).
    for (ContactPoint& contact : forB.contacts) contact.normal = -contact.normal;
    Deliver(event.b, event.a, [&](Component& c) { c.OnCollisionEnter(forB); });
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& /*world*/) : scene_(std::make_unique<PhysicsScene>()) {}

// Defined here, where PhysicsScene is a complete type, as the unique_ptr needs that to delete it.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::Register(BoxCollider& collider) { scene_->Add(collider); }

void PhysicsSystem::Unregister(BoxCollider& collider) { scene_->Remove(collider); }

void PhysicsSystem::Register(Rigidbody& body) { scene_->Add(body); }

void PhysicsSystem::Unregister(Rigidbody& body) { scene_->Remove(body); }

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) { scene_->SetIgnored(a, b, ignore); }

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const { return scene_->layers().Ignored(a, b); }

Vector3 PhysicsSystem::gravity() const { return scene_->gravity(); }

void PhysicsSystem::SetGravity(const Vector3& gravity) { scene_->SetGravity(gravity); }

void PhysicsSystem::FixedStep(float dt) {
    for (const PairEvent& event : scene_->Step(dt)) Dispatch(event);
}

void PhysicsSystem::OnComponentDestroyed(Component& component) {
    if (auto* collider = dynamic_cast<BoxCollider*>(&component)) scene_->Remove(*collider);
    if (auto* body = dynamic_cast<Rigidbody*>(&component)) scene_->Remove(*body);
}

}  // namespace engine
