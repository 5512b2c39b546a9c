#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/serialize/json.h"
#include "engine/serialize/read_context.h"

namespace engine {

class CloneMap;
class Component;
class GameObject;
class Transform;
class TypeRegistry;
class World;

// Builds the objects a scene or template file describes. Everything is made
// as template objects under a hidden holder, outside every scene and without
// lifecycle calls, so a file rejected halfway leaves nothing behind: the
// holder goes when the builder does.
//
// An object entry:
//   {"name": "Panel", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": {"Type": {"field": value, ...}, ...}, "children": [entries]}
// or a copy of a template: {"template": "Name", ...the same keys but children;
// "components" then sets fields on the copy's own components, adding missing ones}.
class ObjectBuilder {
public:
    ObjectBuilder(World& world, ReadContext& ctx);
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;
    ~ObjectBuilder();

    // One root entry at the context's current path.
    bool AddEntry(const Json& entry);
    // An array of root entries.
    bool AddEntries(const Json& entries);
    // Binds the references between objects of the file; call once, after the last entry.
    bool Finish();

    // A scene's entries, each on its own: an entry that cannot be built, or
    // whose references cannot be bound, is left out whole and `leftOut` gets
    // its index and the reason; the others are kept. Replaces AddEntries and
    // Finish.
    using LeftOut = std::function<void(std::size_t entry, const LoadError& why)>;
    void AddEntriesLeavingOut(const Json& entries, const LeftOut& leftOut);

    // The built root as a template of its own (template files have one root).
    GameObject* TakeTemplate();
    // Copies every root into the active scene, references between roots
    // included; the copies wake up once all of them exist.
    std::vector<GameObject*> InstantiateIntoScene();

    static constexpr int kMaxDepth = 64;

private:
    bool ReadEntry(const Json& entry, Transform& parent, int depth);
    bool ReadComponents(const Json& components, GameObject& object);
    GameObject* FindByPath(const std::string& path) const;

    World& world_;
    ReadContext& ctx_;
    Ref<GameObject> holder_;
    // Root objects by name (the first of each name), made when references
    // are bound, after the last entry.
    mutable std::unordered_map<std::string, GameObject*> rootsByName_;
};

// Points the reference fields of a copied component at the copies.
void RemapReflectedReferences(const TypeRegistry& registry, Component& component, const CloneMap& map);

}  // namespace engine
