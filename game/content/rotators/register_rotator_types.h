/*
 * Declares the call that registers the rotator types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterRotatorTypes(engine::TypeRegistry& registry);
