/*
 * Handles what a figure meets, from the track to the castle fight. Collisions with obstacles take
 * it out, triggers collect keys or cross the finish line, and Death counts down its hits. Both
 * kinds of finish go through LeaveTrackFor, but only the castle one freezes the figure and walks
 * it to a gathering point. Start finds the leader's Movement, whose crowd list the figures share
 * and remove themselves from. Delayed steps hold a Ref and check it, since the figure may be gone
 * by then.
 */
#include "game/crowd/die.h"

#include <algorithm>

#include "common/saturating.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/crowd/attached_body.h"
#include "game/crowd/castle_approach.h"
#include "game/crowd/crowd_events.h"
#include "game/crowd/movement.h"
#include "store/game_data.h"
#include "ui/sound_manager.h"

namespace {

void PlayDie() {
    if (SoundManager::instance) SoundManager::instance->PlayDie();
}

void SpawnAt(const engine::Ref<engine::GameObject>& effect, const engine::Vector3& at) {
    if (effect) engine::Instantiate(*effect, at, effect->transform()->rotation());
}

void Freeze(engine::GameObject& figure) {
    if (auto* body = figure.GetComponent<engine::Rigidbody>()) body->constraints = engine::RigidbodyConstraints::FreezeAll;
}

void SetBoxEnabled(engine::GameObject& figure, bool enabled) {
    if (auto* box = figure.GetComponent<engine::BoxCollider>()) box->SetEnabled(enabled);
}

}  // namespace

void Die::Start() {
    if (engine::GameObject* leader = gameObject()->world().FindWithTag("MainPlayer")) {
        mainPlayer = leader->GetComponent<Movement>();
    }
    // Only the leader takes the stored values; other figures keep the dame and heal set on them.
    if (isMainPlayer && GameData::instance) {
        dame = GameData::instance->GetDamage();
        heal = GameData::instance->GetHeal();
    }
}

void Die::LeaveCrowdList() {
    if (!mainPlayer) return;
    engine::GameObject* self = gameObject();
    std::erase_if(mainPlayer->listAddPlayer, [self](const engine::Ref<engine::GameObject>& f) { return f.get() == self; });
}

void Die::OnCollisionEnter(engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || (!other->CompareTag("Enemy") && !other->CompareTag("Enemy2"))) return;
    engine::Log::Info("enemy");
    PlayDie();
    // A follower leaves both the crowd list and its group, and the group's box goes off with its
    // last figure. The leader stays listed here.
    if (!isMainPlayer) {
        LeaveCrowdList();
        if (auto* group = gameObject()->GetComponentInParent<AttachedBody>()) group->RemovePlayer(gameObject());
    }
    SpawnAt(playerDieEffect, transform()->position());
    if (isMainPlayer && CrowdEvents::current) {
        CrowdEvents::current->Vibrate();
        CrowdEvents::current->ShowDefeat();
    }
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tween::DelayedCall(*this, kObstacleFade, [self] {
        if (self) self->SetActive(false);
    });
}

void Die::Death() {
    heal -= 1;
    // Testing for exactly zero makes the death run once: with heal at 2, the first hit leaves 1,
    // the second kills, and a third gives -1 and returns here.
    if (heal != 0) return;
    PlayDie();
    SpawnAt(playerDieEffect, transform()->position());
    if (isMainPlayer) {
        // Only the leader's model is hidden while its own object stays active; CrowdCounter reads
        // that as the leader being down.
        if (mainPlayer && mainPlayer->animator) mainPlayer->animator->gameObject()->SetActive(false);
    } else {
        engine::Ref<engine::GameObject> self(gameObject());
        engine::Tween::DelayedCall(*this, kCastleFade, [self] {
            if (self) self->SetActive(false);
        });
    }
    LeaveCrowdList();
    if (isMainPlayer && CrowdEvents::current) CrowdEvents::current->ShowDefeat();
}

void Die::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = *other.gameObject();
    if (object.CompareTag("Key")) {
        PickKey(object);
    } else if (object.CompareTag("FinishLine") && CastleApproach::current) {
        if (CastleApproach::current->BonusLevel()) {
            CrossBonusFinish(object);
        } else {
            CrossFinish(object);
        }
    }
}

void Die::PickKey(engine::GameObject& key) {
    // The sum saturates before the cap is applied, so it can't overflow: 2 keys become 3, and 3
    // stay 3.
    if (GameData* data = GameData::instance.get()) data->SetKey(std::min(GameCommon::SaturatingAdd(data->GetKey(), 1), kMaxKeys));
    if (CrowdEvents::current) CrowdEvents::current->ShowKey();
    key.SetActive(false);
    if (mainPlayer) mainPlayer->hasKey = true;
    if (SoundManager::instance) SoundManager::instance->PlayCoin();
}

void Die::LeaveTrackFor(engine::GameObject& line) {
    if (isMainPlayer) {
        // Figures behind the leader travel on under it and never reach the line.
        if (mainPlayer) mainPlayer->movingToTarget = false;
        // The line goes only when the leader crosses, so figures ahead of it leave the line active
        // for the rest.
        line.SetActive(false);
    }
    if (CastleApproach* castle = CastleApproach::current.get()) transform()->SetParent(castle->CombatParent(), true);
}

void Die::CrossBonusFinish(engine::GameObject& line) {
    LeaveTrackFor(line);
    if (CastleApproach* castle = CastleApproach::current.get()) castle->ReachBonusFinish();
}

void Die::CrossFinish(engine::GameObject& line) {
    // No null check is needed here, as OnTriggerEnter tests the link before choosing this path.
    const engine::Vector3 p = CastleApproach::current->ReachCastle();
    if (!isMainPlayer) {
        // The group must be looked up before LeaveTrackFor, which replaces the parent with the
        // combat parent.
        if (engine::Transform* group = transform()->parent()) SetBoxEnabled(*group->gameObject(), false);
    }
    LeaveTrackFor(line);
    Freeze(*gameObject());
    // The box stays off during the two-second walk and is switched on again on arrival.
    SetBoxEnabled(*gameObject(), false);
    engine::Ref<Die> self(this);
    // Only x and z come from the gathering point; the height is kCombatY for each figure.
    engine::Tween::Move(*transform(), {p.x, kCombatY, p.z}, kGatherWalk).OnComplete([self] {
        if (!self) return;
        Freeze(*self->gameObject());
        SetBoxEnabled(*self->gameObject(), true);
        // Followers just stop at their points; the leader's arrival alone reports the crowd as
        // gathered. The link is tested again because it may have changed during the walk.
        if (self->isMainPlayer && CastleApproach::current) CastleApproach::current->LeaderGathered();
    });
}
