#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// Leaves an effect and removes its own object when something tagged
// "Enemy5" runs into it.
class PlayerEnemyCollision : public engine::Component {
public:
    engine::Ref<engine::GameObject> playerDieEffect;

    void OnCollisionEnter(engine::Collision& collision) override;
};
