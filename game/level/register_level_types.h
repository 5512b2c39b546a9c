#pragma once

namespace engine {
class TypeRegistry;
}

// Declares the editor fields and by-name methods of the level module's components.
void RegisterLevelTypes(engine::TypeRegistry& registry);
