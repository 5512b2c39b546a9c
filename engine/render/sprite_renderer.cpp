/*
 * Keeps a sprite listed in its world's RenderSystem while it is enabled; on disabling, a world
 * without that system is simply skipped.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

void SpriteRenderer::OnEnable() { gameObject()->world().GetSystem<RenderSystem>().sprites.Add(*this); }

void SpriteRenderer::OnDisable() {
    if (auto* system = gameObject()->world().FindSystem<RenderSystem>()) system->sprites.Remove(*this);
}

}  // namespace engine
