#pragma once

namespace engine {
class TypeRegistry;
}

// Declares the editor fields and by-name methods of the game's interface components.
void RegisterUiGameTypes(engine::TypeRegistry& registry);
