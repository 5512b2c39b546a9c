#pragma once

namespace engine {
class TypeRegistry;
}

// Declares the tracking kit's components, their by-name methods and its enums.
void RegisterTrackingTypes(engine::TypeRegistry& registry);
