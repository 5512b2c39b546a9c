/*
 * Swaps the materials of the listed renderers when the leader, matched by both layer and tag,
 * enters the trigger.
 */
#include "game/crowd/fade_obstacle.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/assets.h"

void FadeObstacle::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entering = *other.gameObject();
    if (entering.layer != kLeaderLayer || !entering.CompareTag("MainPlayer")) return;
    auto faded = engine::Materials::Get(fadeMaterial.name);
    for (const auto& renderer : mesh) {
        if (!renderer) continue;
        // The slot count is kept: a renderer with three materials gets the faded one three times.
        renderer->materials.assign(renderer->materials.size(), faded);
    }
    engine::Log::Info("=====> " + entering.name + "     " + entering.tag());
}
