/*
 * Turns JSON object entries into game objects, first built under a holder object named "(loading)"
 * and then handed out in one of two ways. Entries are added, references between them are bound
 * once they all exist, and then the single root is taken as a template or the roots are copied
 * into the scene. Strict loading ends with Finish, while the tolerant path binds by itself and
 * drops the entries that fail. Errors and pending references live in the shared ReadContext, which
 * must outlive the builder.
 */
#include "engine/serialize/object_builder.h"

#include "engine/core/world.h"
#include "engine/serialize/codec.h"

namespace engine {

namespace {

// Completes the "expected ..." message for an unknown key, so it has to list the same keys as the
// branches in ReadEntry.
constexpr const char* kEntryKeys =
    "one of \"name\", \"tag\", \"layer\", \"active\", \"position\", \"rotation\", \"scale\", \"components\", "
    "\"children\", \"template\"";

// Pairs each object and component of an original with its copy, in the order
// Instantiate copies them.
void PairCopies(const GameObject& original, GameObject& copy, CloneMap& map, std::vector<Component*>& copies) {
    map.Add(&original, &copy);
    const auto& from = original.components();
    const auto& to = copy.components();
    // Pairing is by index, so both lists must have the same order; the double bound ends at the
    // shorter list if the counts differ.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        map.Add(from[i].get(), to[i].get());
        copies.push_back(to[i].get());
    }
    const auto& fromChildren = original.transform()->children();
    const auto& toChildren = copy.transform()->children();
    for (std::size_t i = 0; i < fromChildren.size() && i < toChildren.size(); ++i) {
        PairCopies(*fromChildren[i]->gameObject(), *toChildren[i]->gameObject(), map, copies);
    }
}

}  // namespace

// Components whose type is not registered are left as they are. The field codecs work on untyped
// memory, so the object pointer comes from the type's own view function.
void RemapReflectedReferences(const TypeRegistry& registry, Component& component, const CloneMap& map) {
    const TypeInfo* type = registry.Find(component.type());
    if (!type || !type->isComponent) return;
    void* object = type->view(component);
    codec_detail::RemapFields(*type, object, map, registry);
}

ObjectBuilder::ObjectBuilder(World& world, ReadContext& ctx)
    : world_(world), ctx_(ctx), holder_(world.CreateTemplate("(loading)")) {
    // The finder captures this, so it may be used only during the builder's lifetime; the
    // destructor takes it out again.
    ctx_.SetObjectFinder([this](const std::string& path) { return FindByPath(path); });
}

ObjectBuilder::~ObjectBuilder() {
    ctx_.SetObjectFinder(nullptr);
    if (GameObject* holder = holder_.get()) world_.DestroyImmediate(holder);
}

// Depth 0 makes the entry a root. On failure, objects built so far stay under the holder for the
// caller or the destructor to remove.
bool ObjectBuilder::AddEntry(const Json& entry) {
    GameObject* holder = holder_.get();
    return holder && ReadEntry(entry, *holder->transform(), 0);
}

bool ObjectBuilder::AddEntries(const Json& entries) {
    if (!entries.is_array()) return ctx_.Fail("a list of object entries, not " + DescribeJsonType(entries));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto step = ctx_.At(i);
        if (!AddEntry(entries[i])) return false;
    }
    return true;
}

// Call after the last entry: a reference may name an object that a later entry creates.
bool ObjectBuilder::Finish() { return !ctx_.failed() && ctx_.BindReferences(); }

// Reports each failing entry to leftOut and carries on with the rest. It binds references itself,
// so an entry can be left out while it is built or later, when one of its references finds no
// target.
void ObjectBuilder::AddEntriesLeavingOut(const Json& entries, const LeftOut& leftOut) {
    GameObject* holder = holder_.get();
    if (!holder) return;
    Transform& roots = *holder->transform();
    std::vector<Ref<GameObject>> rootOf(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto step = ctx_.At(i);
        // Marks where this entry's pending references begin, and the child count marks where its
        // objects begin, so a failure can undo both.
        const std::size_t deferred = ctx_.deferredCount();
        const int before = roots.childCount();
        ctx_.SetEntry(static_cast<int>(i));
        const bool built = AddEntry(entries[i]);
        if (built) {
            // The new root is the last child, not child i: if entry 1 was left out, entry 2
            // becomes child 1.
            rootOf[i] = roots.GetChild(roots.childCount() - 1)->gameObject();
            continue;
        }
        leftOut(i, *ctx_.error());
        while (roots.childCount() > before) world_.DestroyImmediate(roots.GetChild(roots.childCount() - 1)->gameObject());
        // The pending references of a failed entry point at fields inside objects just destroyed,
        // so they must not reach the binding step.
        ctx_.DropEntry(deferred);
    }
    // Left-out roots go after binding, so the lookup by path never meets a destroyed one.
    std::vector<std::size_t> unbound;
    ctx_.BindReferencesLeavingOut([&](int entry, const LoadError& why) {
        unbound.push_back(static_cast<std::size_t>(entry));
        leftOut(static_cast<std::size_t>(entry), why);
    });
    for (std::size_t entry : unbound) {
        if (GameObject* root = rootOf[entry].get()) world_.DestroyImmediate(root);
    }
    // The table may still name roots destroyed above; once empty, it is rebuilt from the remaining
    // ones at the next lookup.
    rootsByName_.clear();
}

GameObject* ObjectBuilder::FindByPath(const std::string& path) const {
    GameObject* holder = holder_.get();
    if (!holder) return nullptr;
    // Filled at the first lookup and then kept, so a root added after that would not be found.
    if (rootsByName_.empty()) {
        for (Transform* root : holder->transform()->children()) rootsByName_.emplace(root->gameObject()->name, root->gameObject());
    }
    // "Canvas/Level/Title" looks up the root "Canvas" and passes "Level/Title" to its transform;
    // without a slash the whole path is the root's name.
    const std::size_t slash = path.find('/');
    auto root = rootsByName_.find(path.substr(0, slash));
    if (root == rootsByName_.end()) return nullptr;
    if (slash == std::string::npos) return root->second;
    Transform* found = root->second->transform()->Find(path.substr(slash + 1));
    return found ? found->gameObject() : nullptr;
}

bool ObjectBuilder::ReadEntry(const Json& entry, Transform& parent, int depth) {
    if (!entry.is_object()) return ctx_.Fail("an object entry {\"name\": ..., \"components\": {...}}, not " + DescribeJsonType(entry));
    if (depth >= kMaxDepth) return ctx_.Fail("at most " + std::to_string(kMaxDepth) + " levels of children");

    GameObject* object = nullptr;
    // Looked up before the other keys, wherever it stands in the entry, because the copy must
    // exist before they can change it.
    const auto templateKey = entry.find("template");
    if (templateKey != entry.end()) {
        auto step = ctx_.At("template");
        std::string name;
        if (!codec_detail::ReadString(*templateKey, name, ctx_)) return false;
        GameObject* original = ctx_.FindTemplate(name);
        if (!original) return false;
        object = world_.Instantiate(*original, &parent);
        if (!object) return ctx_.Fail("template \"" + name + "\" to copy");
    } else {
        object = world_.CreateTemplate("GameObject");
        object->transform()->SetParent(&parent, false);
    }

    Transform& transform = *object->transform();
    for (const auto& [key, value] : entry.items()) {
        auto step = ctx_.At(key);
        Vector3 v;
        // Already handled above; without this branch the key would be refused as unknown.
        if (key == "template") {
            continue;
        } else if (key == "name") {
            if (!codec_detail::ReadString(value, object->name, ctx_)) return false;
        } else if (key == "tag") {
            std::string tag;
            if (!codec_detail::ReadString(value, tag, ctx_)) return false;
            object->SetTag(std::move(tag));
        } else if (key == "layer") {
            int layer = 0;
            if (!codec_detail::ReadInt(value, layer, ctx_)) return false;
            if (layer < 0 || layer > 31) return ctx_.Fail("a layer from 0 to 31");
            object->layer = layer;
        } else if (key == "active") {
            bool active = true;
            if (!codec_detail::ReadBool(value, active, ctx_)) return false;
            object->SetActive(active);
        } else if (key == "position" || key == "rotation" || key == "scale") {
            if (!Codec<Vector3>::Read(value, v, ctx_)) return false;
            if (key == "position") {
                transform.SetLocalPosition(v);
            } else if (key == "rotation") {
                transform.SetLocalEulerAngles(v);
            } else {
                transform.SetLocalScale(v);
            }
        } else if (key == "components") {
            if (!ReadComponents(value, *object)) return false;
        } else if (key == "children") {
            // A copy's hierarchy comes from its template; the entry can still override the root's
            // own values and components.
            if (templateKey != entry.end()) return ctx_.Fail("no \"children\" on a copy of a template");
            if (!value.is_array()) return ctx_.Fail("a list of object entries, not " + DescribeJsonType(value));
            for (std::size_t i = 0; i < value.size(); ++i) {
                auto child = ctx_.At(i);
                if (!ReadEntry(value[i], transform, depth + 1)) return false;
            }
        } else {
            return ctx_.Fail(kEntryKeys);
        }
    }
    return true;
}

bool ObjectBuilder::ReadComponents(const Json& components, GameObject& object) {
    if (!components.is_object()) {
        return ctx_.Fail("an object of components {\"Type\": {fields}}, not " + DescribeJsonType(components));
    }
    const TypeRegistry& registry = ctx_.registry();
    for (const auto& [typeName, fields] : components.items()) {
        auto step = ctx_.At(typeName);
        const TypeInfo* type = registry.Find(typeName);
        // The registry also holds structs and data assets, which cannot be added to an object.
        if (!type || !type->isComponent) return ctx_.Fail("a registered component type");
        // A component already there, such as one copied from a template, is reused, so the entry
        // changes its fields instead of adding a second one.
        Component* component = registry.FindComponent(object, typeName);
        if (!component) component = type->addTo(object);
        if (!codec_detail::ReadFields(fields, *type, type->view(*component), ctx_)) return false;
    }
    return true;
}

// Gives null unless exactly one root was built. Detaching the root keeps it from being destroyed
// along with the holder.
GameObject* ObjectBuilder::TakeTemplate() {
    GameObject* holder = holder_.get();
    if (!holder || holder->transform()->childCount() != 1) return nullptr;
    GameObject* root = holder->transform()->GetChild(0)->gameObject();
    root->transform()->SetParent(nullptr, false);
    return root;
}

std::vector<GameObject*> ObjectBuilder::InstantiateIntoScene() {
    std::vector<GameObject*> out;
    GameObject* holder = holder_.get();
    if (!holder) return out;
    struct Pair {
        GameObject* original;
        Ref<GameObject> copy;
        bool active;
    };
    std::vector<Pair> pairs;
    // Copies stay inactive until every root exists and points at the others.
    for (Transform* root : holder->transform()->children()) {
        GameObject* original = root->gameObject();
        const bool active = original->activeSelf();
        // Switched off before copying so the copy starts inactive too; the saved state is given to
        // the copy at the end, and the original stays off.
        original->SetActive(false);
        pairs.push_back({original, Ref<GameObject>(world_.Instantiate(*original)), active});
    }
    // One map covers all roots, so a component under root A that refers to root B ends up at B's
    // copy. With a map per root it would keep pointing at the original under the holder.
    CloneMap map;
    std::vector<Component*> copies;
    for (const Pair& p : pairs) {
        if (GameObject* copy = p.copy.get()) PairCopies(*p.original, *copy, map, copies);
    }
    for (Component* c : copies) RemapReflectedReferences(ctx_.registry(), *c, map);
    // Activation comes last and may run game code; the Ref lets a copy destroyed meanwhile be
    // skipped.
    for (const Pair& p : pairs) {
        if (GameObject* copy = p.copy.get()) {
            copy->SetActive(p.active);
            out.push_back(copy);
        }
    }
    return out;
}

}  // namespace engine
