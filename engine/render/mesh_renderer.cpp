/*
 * Keeps a mesh renderer in its world's render system list while enabled; disabling uses
 * FindSystem, which can return null, and then does nothing.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

void MeshRenderer::OnEnable() { gameObject()->world().GetSystem<RenderSystem>().meshRenderers.Add(*this); }

void MeshRenderer::OnDisable() {
    if (auto* system = gameObject()->world().FindSystem<RenderSystem>()) system->meshRenderers.Remove(*this);
}

}  // namespace engine
