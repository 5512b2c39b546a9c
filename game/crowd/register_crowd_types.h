/*
 * Forward-declares the registry, so callers can include this without the serialization headers.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterCrowdTypes(engine::TypeRegistry& registry);
