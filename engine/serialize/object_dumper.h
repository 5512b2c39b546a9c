#pragma once

#include "engine/serialize/json.h"
#include "engine/serialize/write_context.h"

namespace engine {

class Component;
class GameObject;
struct TypeInfo;
class World;

// The reflected fields of a component as {"field": value}; null for a type
// that is not registered.
Json DumpComponent(const Component& component, const WriteContext& ctx);
// An object and its children in the object-entry form the loader reads.
Json DumpObject(const GameObject& object, const WriteContext& ctx);
// Every root object of the active scene, as a scene file: {"objects": [...]}.
Json DumpScene(const World& world, const WriteContext& ctx);
// A data struct in the data-asset file form: {"type": "Name", "fields": {...}}.
Json DumpAsset(const TypeInfo& type, const void* value, const WriteContext& ctx);

}  // namespace engine
