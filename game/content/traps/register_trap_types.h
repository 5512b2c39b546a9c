/*
 * Declares the call that adds the trap components to a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterTrapTypes(engine::TypeRegistry& registry);
