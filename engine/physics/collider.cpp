/*
 * Finds a collider's body by walking from its own object up through the parents.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (Rigidbody* body : t->gameObject()->GetComponents<Rigidbody>()) {
            // Disabled bodies are passed over, so a parent's may be returned.
            if (body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

}  // namespace engine
