/*
 * Rolls hat, material and weapon independently, skipping a part whose list or reference is empty.
 * Defender::StartAttack later reads hasWeapon to choose the swing.
 */
#include "game/battle/skin_boss.h"

#include "engine/core/random.h"
#include "engine/render/assets.h"

void SkinBoss::Start() {
    if (!listHat.empty()) {
        const auto& hat = listHat[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(listHat.size())))];
        if (hat) hat->SetActive(true);
    }
    if (!listSkin.empty() && skin) {
        const auto& material =
            listSkin[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(listSkin.size())))];
        if (auto loaded = engine::Materials::Get(material.name)) skin->SetMaterial(loaded);
    }
    // Of the numbers 0 to 99, 50 are even, which gives the even chance.
    hasWeapon = engine::Random::Range(0, 100) % 2 == 0;
    // The weapon in his right hand shows only for an armed boss.
    if (rightHand && rightHand->childCount() > 0) rightHand->GetChild(0)->gameObject()->SetActive(hasWeapon);
}
