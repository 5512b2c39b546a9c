/*
 * On touching an object tagged Ground, pins the bomb's body in place, swaps the bomb model for the
 * explosion and keeps the object for kLinger (1 s) before it is destroyed.
 */
#include "game/battle/boom.h"

#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "ui/sound_manager.h"

void Boom::OnCollisionEnter(engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Ground")) return;
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) {
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
    if (explosion) explosion->SetActive(true);
    SoundManager::PlayEffect(blast);
    if (boom) boom->SetActive(false);
    engine::Destroy(gameObject(), kLinger);
}
