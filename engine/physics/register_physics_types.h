#pragma once

namespace engine {

class TypeRegistry;

// Box colliders and rigid bodies for scene and template files.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
