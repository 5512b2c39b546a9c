/*
 * Hangs the blade and shield earned by the saved damage and heal levels on the hands of the
 * leader's model, at start and again whenever either setter is called.
 */
#include "game/crowd/weapons.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "game/crowd/model.h"
#include "game/crowd/movement.h"
#include "store/game_data.h"

void Weapons::Start() {
    SetWeapon();
    SetShield();
}

void Weapons::SetWeapon() {
    FindHands();
    Equip(GameData::instance ? GameData::instance->GetLevelDamage() : 0, listWeapon, right.get(), nowBlade);
}

void Weapons::SetShield() {
    FindHands();
    Equip(GameData::instance ? GameData::instance->GetLevelHeal() : 0, listShield, left.get(), nowSheild);
}

void Weapons::FindHands() {
    Movement* movement = gameObject()->GetComponent<Movement>();
    engine::Animator* animator = movement ? movement->animator.get() : nullptr;
    Model* model = animator ? animator->gameObject()->GetComponent<Model>() : nullptr;
    // Without a model the hands found earlier are kept.
    if (!model) return;
    right = model->right;
    left = model->left;
}

void Weapons::Equip(int level, const std::vector<engine::Ref<engine::GameObject>>& tiers, engine::Transform* hand,
                    engine::Ref<engine::GameObject>& worn) {
    // Integer division: level 12 gives tier 2, which is tiers[1].
    const int tier = level / 5;
    if (level < 5 || tier >= static_cast<int>(tiers.size())) return;
    const engine::GameObject* piece = tiers[tier - 1].get();
    if (!piece) return;
    // The old piece is destroyed only once a replacement is known to exist, so an empty slot
    // leaves it on.
    if (worn) engine::Destroy(worn.get());
    worn = gameObject()->world().Instantiate(*piece, hand);
}
