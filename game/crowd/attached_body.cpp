/*
 * Recruits groups of figures by trigger contact and keeps each group's figure list in step with
 * losses. The trigger acts on the group it meets, not on its own: that group is hung under the
 * leader, dressed by ChangeMaterails, and its figures are appended to the leader's Movement list.
 * Start has to find the leader first, because the new parent and the list are both reached through
 * playerTransform.
 */
#include "game/crowd/attached_body.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/crowd/crowd_events.h"
#include "game/crowd/movement.h"
#include "game/crowd/skin.h"
#include "game/crowd/team_animation.h"
#include "store/game_data.h"
#include "ui/sound_manager.h"

void AttachedBody::Start() {
    if (engine::GameObject* leader = gameObject()->world().FindWithTag("MainPlayer")) {
        playerTransform = leader->transform();
    }
}

void AttachedBody::ChangeMaterails() {
    // Empty references go first, since the loop below uses each figure without a null check.
    std::erase_if(underMePPl, [](const engine::Ref<engine::GameObject>& figure) { return !figure; });
    const int skinId = GameData::instance ? GameData::instance->GetSkin() : 0;
    for (const auto& entry : underMePPl) {
        engine::GameObject* figure = entry.get();
        if (Skin* skin = figure->GetComponent<Skin>()) skin->SetSkin(skinId);
        figure->SetTag("IndividualPlayer");
        TeamAnimation* team = figure->GetComponent<TeamAnimation>();
        if (team && team->animator) team->animator->SetInteger("Character", 1);
    }
}

void AttachedBody::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* group = other.gameObject();
    if (!group->CompareTag("Player")) return;
    AttachedBody* body = group->GetComponent<AttachedBody>();
    if (!body || body == this) return;
    group->transform()->SetParent(playerTransform.get(), true);
    body->ChangeMaterails();
    // Parenting and dressing repeat on each contact, but the steps below run once per group, so a
    // second touch can't list its figures twice.
    if (body->isAdd) return;
    if (CrowdEvents::current) CrowdEvents::current->Vibrate();
    if (SoundManager::instance) SoundManager::instance->PlayConnect();
    engine::Transform* leader = body->playerTransform.get();
    Movement* movement = leader ? leader->gameObject()->GetComponent<Movement>() : nullptr;
    if (movement) {
        for (const auto& figure : body->underMePPl) movement->listAddPlayer.push_back(figure);
    }
    body->isAdd = true;
    for (const auto& controller : animator) {
        if (controller) controller->SetInteger("Character", 1);
    }
}

void AttachedBody::RemovePlayer(engine::GameObject* player) {
    std::erase_if(underMePPl, [player](const engine::Ref<engine::GameObject>& figure) { return figure == player; });
    // The box stays on until the last figure is gone: of three figures, the first two removals
    // return here.
    if (!underMePPl.empty()) return;
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}
