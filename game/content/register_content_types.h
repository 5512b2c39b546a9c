/*
 * Declares the call that registers the content types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterContentTypes(engine::TypeRegistry& registry);
