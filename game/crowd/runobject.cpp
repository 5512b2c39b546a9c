/*
 * Turns one contact with a crowd member into a knock-out and then shuts the obstacle down.
 * canCollide is the latch: it drops on the first accepted contact, so later ones are ignored even
 * if they arrive before the collider is off.
 */
#include "game/crowd/runobject.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/crowd/team_animation.h"

void runobject::Awake() {
    // An animator that is already assigned is kept.
    if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void runobject::OnCollisionEnter(engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    // The object's own tag counts too: without "Enemy2" on it, the contact is ignored.
    if (!other || !other->CompareTag("IndividualPlayer") || !CompareTag("Enemy2") || !canCollide) return;
    auto* body = gameObject()->GetComponent<engine::Rigidbody>();
    if (body) body->AddForce(engine::Vector3(0.0f, 0.0f, kKnockForce));
    canCollide = false;
    // The struck figure's own death runs from the same contact, the tag being "Enemy2".
    if (auto* team = other->GetComponent<TeamAnimation>()) team->Die([] {});
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (body) {
        // With no collider left to rest on, gravity would pull the body through the ground.
        body->isKinematic = true;
        body->useGravity = false;
    }
    if (animator) animator->SetBool("Fall", true);
}
