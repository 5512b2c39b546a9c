#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// A bomb that blows up where it lands on the ground ("Ground").
class Boom : public engine::Component {
public:
    static constexpr float kLinger = 1.0f;

    engine::Ref<engine::GameObject> explosion;
    engine::Ref<engine::GameObject> boom;
    // Played on the level's effects source as it blows up.
    engine::AudioClip blast;

    void OnCollisionEnter(engine::Collision& collision) override;
};
