/*
 * Declares the function that registers the notification component with a type registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterNotificationTypes(engine::TypeRegistry& registry);
