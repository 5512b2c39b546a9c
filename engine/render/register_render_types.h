#pragma once

namespace engine {

class TypeRegistry;

// Cameras, mesh renderers, poses and particles for scene and template files;
// material names resolve from data/materials/ from then on.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
