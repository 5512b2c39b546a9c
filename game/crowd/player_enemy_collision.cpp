/*
 * Acts only on contacts tagged "Enemy5". The effect takes this object's position but keeps its own
 * template's rotation, and the object is destroyed even when no effect is assigned.
 */
#include "game/crowd/player_enemy_collision.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"

void PlayerEnemyCollision::OnCollisionEnter(engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Enemy5")) return;
    if (playerDieEffect) {
        engine::Instantiate(*playerDieEffect, transform()->position(), playerDieEffect->transform()->rotation());
    }
    engine::Destroy(gameObject());
}
