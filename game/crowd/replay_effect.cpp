/*
 * On each enable, looks up the particle systems in the object's hierarchy afresh and plays them.
 */
#include "game/crowd/replay_effect.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

void ReplayEffect::OnEnable() {
    for (auto* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) particles->Play();
}
