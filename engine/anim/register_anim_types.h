#pragma once

namespace engine {

class TypeRegistry;

// Animator with its editor fields (controller, speed) and its trigger calls.
void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace engine
