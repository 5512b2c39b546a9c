#pragma once

namespace engine {
class TypeRegistry;
}

// The castle fight's and the victory chest's types, for scene and template files.
void RegisterBattleTypes(engine::TypeRegistry& registry);
