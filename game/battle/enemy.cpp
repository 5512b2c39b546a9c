/*
 * Runs a guard's attack as a timed chain: a walk tween, a swing when it ends, then the blow a
 * fixed delay later. The blow plays its effects, takes the guard off the current castle fight's
 * list, switches him off and hits the target last.
 */
#include "game/battle/enemy.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/battle/castle_fight.h"
#include "game/crowd/die.h"
#include "ui/sound_manager.h"

void Enemy::Attack() {
    // Without a target that carries a Die, x and z stay his own, so only his height changes, to
    // kStandY.
    engine::Vector3 to = transform()->position();
    if (player) {
        if (const Die* die = player->GetComponent<Die>()) to = die->posAttack;
    }
    // Both callbacks run later, so each tests this Ref before touching him.
    engine::Ref<Enemy> self(this);
    engine::Tween::Move(*transform(), {to.x, kStandY, to.z}, kWalk).OnComplete([self] {
        if (!self) return;
        if (auto* animator = self->gameObject()->GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Attack0");
        self->Invoke("Strike", kSwing, [self] {
            if (self) self->Strike();
        });
    });
}

void Enemy::Strike() {
    SoundManager::PlayEffect(hit);
    if (playerDieEffect) {
        engine::Instantiate(*playerDieEffect, transform()->position(), playerDieEffect->transform()->rotation());
    }
    if (CastleFight* fight = CastleFight::current.get()) {
        engine::GameObject* self = gameObject();
        std::erase_if(fight->Guards(), [self](const engine::Ref<engine::GameObject>& g) { return g.get() == self; });
    }
    gameObject()->SetActive(false);
    // A target that died on the way takes the hit too; it changes nothing then.
    if (player) {
        if (Die* die = player->GetComponent<Die>()) die->Death();
    }
}
