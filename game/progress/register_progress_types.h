#pragma once

namespace engine {
class TypeRegistry;
}

// Declares the editor fields and by-name methods of the upgrades, the skin
// shop, the chest room and the level list.
void RegisterProgressTypes(engine::TypeRegistry& registry);
