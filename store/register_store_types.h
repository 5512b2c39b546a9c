#pragma once

namespace engine {
class TypeRegistry;
}

// Declares the by-name methods and fields of the stored progress and the run counters.
void RegisterStoreTypes(engine::TypeRegistry& registry);
