#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// A castle guard. He walks up to the crowd figure he was given, swings,
// and a second later trades himself for one hit on it.
class Enemy : public engine::Component {
public:
    static constexpr float kWalk = 3.0f;
    static constexpr float kSwing = 1.0f;
    static constexpr float kStandY = -1.25f;

    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> playerDieEffect;
    // Played on the level's effects source as his blow lands.
    engine::AudioClip hit;

    // Walks to the target's attack point, then strikes.
    void Attack();

private:
    void Strike();
};
