#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// A bomb that blows up where it lands on the ground ("Ground").
class Boom : public engine::Component {
public:
    static constexpr float kLinger = 1.0f;

    engine::Ref<engine::GameObject> explosion;
    engine::Ref<engine::GameObject> boom;

    void OnCollisionEnter(engine::Collision& collision) override;
};
