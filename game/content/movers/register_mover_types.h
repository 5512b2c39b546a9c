#pragma once

namespace engine {
class TypeRegistry;
}

// The tween curve and the movers, for scene and template files.
void RegisterMoverTypes(engine::TypeRegistry& registry);
