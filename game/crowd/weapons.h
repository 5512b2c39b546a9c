#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

// The leader's blade and shield, one tier per five upgrade levels.
class Weapons : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> listWeapon;
    std::vector<engine::Ref<engine::GameObject>> listShield;

    void Start() override;
    void SetWeapon();
    void SetShield();

    engine::GameObject* blade() const { return nowBlade.get(); }
    engine::GameObject* shield() const { return nowSheild.get(); }

private:
    // Puts on the tier for `level`, replacing `worn`; below the first tier, or
    // past the second-to-last entry, the worn piece stays.
    void Equip(int level, const std::vector<engine::Ref<engine::GameObject>>& tiers, engine::Transform* hand,
               engine::Ref<engine::GameObject>& worn);
    void FindHands();

    engine::Ref<engine::GameObject> nowBlade;
    engine::Ref<engine::GameObject> nowSheild;
    engine::Ref<engine::Transform> right;
    engine::Ref<engine::Transform> left;
};
