/*
 * Declares the function that registers the cross-promotion components with a type registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterCrossPromotionTypes(engine::TypeRegistry& registry);
