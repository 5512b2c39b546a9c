/*
 * Keeps a world's game objects and drives them frame by frame. Creating, cloning and reparenting
 * first put an object in its place in the hierarchy and then call RefreshActive, which settles the
 * active flags and wakes, enables or disables the components. Step advances the clocks and runs
 * starts, fixed steps, updates, routines, invokes and late updates, with the world's systems
 * called in between, and leaves queued destruction and scene loading to the end of the frame.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// Worlds nest like a stack: each remembers the one before it and puts it back when it ends, so
// they must be destroyed in the reverse order of their creation.
World* currentWorld = nullptr;

std::unordered_map<std::type_index, int>& ExecutionOrders() {
    // Built on first use, so an order can be set from a static initialiser in any source file. The
    // table is shared by all worlds and outlives each of them.
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}

}  // namespace

World::World() : previous_(currentWorld) {
    currentWorld = this;
    // The clocks are global, so making a nested world also zeroes them for the world around it.
    Time::Reset();
}

World::~World() {
    // Runs while this world is still the current one, so hooks called during the teardown that use
    // Current() reach it.
    DestroyEverything();
    currentWorld = previous_;
}

// Needs a living world, as the pointer is not checked; ask HasCurrent() first when unsure.
World& World::Current() { return *currentWorld; }

bool World::HasCurrent() { return currentWorld != nullptr; }

void World::SetExecutionOrder(std::type_index type, int order) { ExecutionOrders()[type] = order; }

int World::ExecutionOrderOf(std::type_index type) {
    auto it = ExecutionOrders().find(type);
    return it == ExecutionOrders().end() ? 0 : it->second;
}

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(std::string name, int sceneHandle) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name), sceneHandle);
    GameObject* object = owned.get();
    auto& list = sceneHandle == kTemplateSceneHandle ? templates_ : objects_;
    // The slot is the object's index in its list, so it has to be read before the push. With 5
    // objects present, the new one gets slot 5.
    object->SetSlot(list.size());
    list.push_back(std::move(owned));
    object->CreateTransform();
    return object;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    GameObject* object = NewObject(std::move(name), parent ? parent->gameObject()->sceneHandle() : activeSceneHandle_);
    // Linking comes before RefreshActive, which reads the parent's active flag to work out this
    // object's own.
    object->transform()->LinkTo(parent);
    RefreshActive(*object);
    return object;
}

GameObject* World::CreateTemplate(std::string name) { return NewObject(std::move(name), kTemplateSceneHandle); }

// Copies an object and its subtree, parents before children, and records each pair in the map.
// References are not remapped here, since they may point at a part of the tree that has no copy
// yet, and nothing is woken.
GameObject* World::CloneHierarchy(const GameObject& original, int sceneHandle, CloneMap& map,
                                  std::vector<Component*>& copies) {
    GameObject* copy = NewObject(original.name, sceneHandle);
    copy->CopySettingsFrom(original);
    const Transform& from = *original.transform();
    Transform& to = *copy->transform();
    to.CopyLocalFrom(from);
    map.Add(&original, copy);
    map.Add(&from, &to);
    for (const auto& component : original.components()) {
        // NewObject has already given the copy a transform, filled in above, so cloning this one
        // would add a second.
        if (component.get() == original.transform() || component->destroyed_) continue;
        std::unique_ptr<Component> cloned = component->clone_(*component);
        Component* raw = cloned.get();
        copy->Attach(std::move(cloned), component->type(), component->clone_, component->frameHooks_);
        map.Add(component.get(), raw);
        copies.push_back(raw);
    }
    for (Transform* child : from.children()) {
        if (child->gameObject()->destroyed_) continue;
        CloneHierarchy(*child->gameObject(), sceneHandle, map, copies)->transform()->LinkTo(&to);
    }
    return copy;
}

GameObject* World::InstantiateImpl(const GameObject& original, Transform* parent, const Vector3* position,
                                   const Quaternion* rotation) {
    if (original.destroyed_) {
        Log::Error("Instantiate: the object to copy has been destroyed");
        return nullptr;
    }
    const int handle = parent ? parent->gameObject()->sceneHandle() : activeSceneHandle_;
    CloneMap map;
    std::vector<Component*> copies;
    GameObject* copy = CloneHierarchy(original, handle, map, copies);
    // Only now does the map hold the whole hierarchy, so a reference from a first child to a later
    // one finds its copy.
    for (Component* c : copies) c->RemapReferences(map);
    systems_.ForEach([&](WorldSystem& system) { system.OnHierarchyCloned(map, copies); });
    // The copy is hung up after the cloning is finished. If the parent lies inside the original,
    // linking sooner would add the copy to the very children being walked.
    copy->transform()->LinkTo(parent);
    // Position and rotation are world values, so they are set once the parent is known.
    if (position) copy->transform()->SetPosition(*position);
    if (rotation) copy->transform()->SetRotation(*rotation);
    // Activation comes last, so the hooks it runs see remapped references and the final placement.
    RefreshActive(*copy);
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateImpl(original, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    return InstantiateImpl(original, parent, &position, &rotation);
}

void World::OnComponentAttached(Component& c) {
    // Components of templates are not woken and do not join the frame hooks; only their copies in
    // a scene do.
    if (c.gameObject()->isTemplate()) return;
    if (&c != c.gameObject()->transform() && c.type() != typeid(Transform)) hooks_.Join(c);
    // On an inactive object the component waits; RefreshActive wakes it when the object becomes
    // active.
    if (!c.gameObject()->activeInHierarchy()) return;
    if (loading_) {
        deferredAwake_.push_back(Ref<Component>(&c));
        return;
    }
    AwakeComponent(c);
    // The wake-up hook may destroy its own component, which must then not be enabled.
    if (!c.destroyed_) ActivateComponent(c);
}

void World::AwakeComponent(Component& c) { c.Wake(); }

void World::ActivateComponent(Component& c) {
    if (!c.EnableDue()) return;
    // This only queues the Start. The queue runs near the top of a frame and checks again that the
    // component is still enabled.
    starts_.Add(c);
    c.NotifyEnable();
}

void World::DeactivateComponent(Component& c) { c.NotifyDisable(); }

void World::CollectHierarchy(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (Transform* child : root.transform()->children()) CollectHierarchy(*child->gameObject(), out);
}

// Works in two passes: the first updates the flags of the subtree and notes which objects changed,
// the second runs the hooks for those. The changes hold weak references because a hook may destroy
// objects that are still to come.
void World::RefreshActive(GameObject& root) {
    if (root.isTemplate() || root.destroyed_) return;
    struct Change {
        Ref<GameObject> object;
        bool active;
    };
    std::vector<Change> changes;
    // Flags first, for the whole subtree, so hooks see a consistent hierarchy.
    std::function<void(GameObject&, bool)> apply = [&](GameObject& o, bool parentActive) {
        if (o.UpdateActiveInHierarchy(parentActive)) changes.push_back({Ref<GameObject>(&o), o.activeInHierarchy()});
        for (Transform* child : o.transform()->children()) apply(*child->gameObject(), o.activeInHierarchy());
    };
    Transform* parent = root.transform()->parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    apply(root, parent ? parent->gameObject()->activeInHierarchy() : true);

    for (const Change& change : changes) {
        GameObject* o = change.object.get();
        // A hook may have switched this object again, which ran a nested RefreshActive. If a
        // parent's hook deactivates its child, the child's noted change says active while its flag
        // says inactive, and the outdated entry is dropped.
        if (!o || o->destroyed_ || o->activeInHierarchy() != change.active) continue;
        systems_.ForEach([&](WorldSystem& system) { system.OnActiveChanged(*o, change.active); });
        // Hooks may add components; the index loop sees them, and the hooks
        // below run at most once per component.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            if (c.destroyed_) continue;
            if (change.active) {
                // Components already awake go on even during loading; only first wake-ups are put
                // off.
                if (loading_ && !c.awakened()) {
                    deferredAwake_.push_back(Ref<Component>(&c));
                    continue;
                }
                AwakeComponent(c);
                // Waking can destroy the component or deactivate its object, so both are checked
                // again before enabling.
                if (!c.destroyed_ && o->activeInHierarchy()) ActivateComponent(c);
            } else {
                DeactivateComponent(c);
                routines_.StopAll(c);
            }
            if (o->destroyed_) break;
        }
    }
}

bool World::Reparent(Transform& child, Transform* newParent, bool worldPositionStays) {
    GameObject& object = *child.gameObject();
    if (object.destroyed_) return false;
    if (newParent == child.parent()) return true;
    // A loop in the hierarchy would make the recursive walks over children, such as the one in
    // RefreshActive, run without end.
    if (newParent && newParent->IsChildOf(&child)) {
        Log::Error("SetParent: '" + object.name + "' cannot become a child of itself or of its own child");
        return false;
    }
    // Templates are kept in a list of their own and skipped by RefreshActive, so a mixed hierarchy
    // would be only half handled.
    if (newParent && newParent->gameObject()->isTemplate() != object.isTemplate()) {
        Log::Error("SetParent: '" + object.name + "' cannot mix template and scene objects");
        return false;
    }
    child.MoveUnder(newParent, worldPositionStays);
    // An object that becomes a root keeps the scene it was in.
    if (newParent) object.MoveToScene(newParent->gameObject()->sceneHandle());
    // The new parent may be inactive where the old one was active, or the reverse.
    RefreshActive(object);
    return true;
}

// ---------------------------------------------------------------- finding

std::vector<GameObject*> World::LiveObjects() const {
    // Returns a snapshot, so callers can run hooks that create objects without disturbing their
    // own loop.
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_) {
        if (o && !o->destroyed_) out.push_back(o.get());
    }
    return out;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    VisitLive([&](GameObject& o) {
        if (!o.transform()->parent()) out.push_back(&o);
        return true;
    });
    return out;
}

GameObject* World::Find(const std::string& name, bool includeInactive) const {
    const std::size_t slash = name.find('/');
    // Without a slash the position is npos and this takes the whole name. "Panel/Bar/btn" gives
    // "Panel" here and leaves "Bar/btn" for Transform::Find.
    const std::string first = name.substr(0, slash);
    GameObject* result = nullptr;
    VisitLive([&](GameObject& o) {
        if ((!includeInactive && !o.activeInHierarchy()) || o.name != first) return true;
        if (slash == std::string::npos) {
            result = &o;
        } else if (!o.transform()->parent()) {
            Transform* found = o.transform()->Find(name.substr(slash + 1));
            if (found && (includeInactive || found->gameObject()->activeInHierarchy())) result = found->gameObject();
        }
        return result == nullptr;
    });
    return result;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    GameObject* result = nullptr;
    VisitLive([&](GameObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag) result = &o;
        return result == nullptr;
    });
    return result;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    VisitLive([&](GameObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
        return true;
    });
    return out;
}

// ---------------------------------------------------------------- resources

void World::RegisterTemplate(const std::string& name, GameObject* templateObject) {
    registeredTemplates_[name] = Ref<GameObject>(templateObject);
}

GameObject* World::LoadTemplate(const std::string& name) {
    auto it = registeredTemplates_.find(name);
    if (it != registeredTemplates_.end()) {
        // The table holds weak references, so a template destroyed since it was registered reads
        // as null and is loaded afresh.
        if (GameObject* t = it->second.get()) return t;
        registeredTemplates_.erase(it);
    }
    if (!templateLoader_) return nullptr;
    GameObject* loaded = templateLoader_(*this, name);
    // A failed load is not remembered, so the next call asks the loader again.
    if (loaded) registeredTemplates_[name] = Ref<GameObject>(loaded);
    return loaded;
}

// ---------------------------------------------------------------- frame

void World::Step(float realDelta) {
    inFrame_ = true;
    ++Time::frameCount;
    const double real = std::max(0.0f, realDelta);
    unscaledTime_ += real;
    Time::unscaledDeltaTime = static_cast<float>(real);
    Time::unscaledTime = static_cast<float>(unscaledTime_);
    // The cap applies before the time scale: a 2 second hitch moves scaled time by 1/3 s at scale
    // 1 and by 2/3 s at scale 2, while unscaled time moves the full 2 s. A negative scale counts
    // as 0.
    const double scaled = std::min(real, static_cast<double>(Time::maximumDeltaTime)) *
                          std::max(0.0, static_cast<double>(Time::timeScale));
    // The sum is kept in double and only published as float, since small frame times would lose
    // precision when added to a large float.
    time_ += scaled;
    Time::deltaTime = static_cast<float>(scaled);
    Time::time = static_cast<float>(time_);

    systems_.ForEach([&](WorldSystem& system) { system.BeginFrame(); });
    starts_.Run();

    fixedAccumulator_ += scaled;
    const double step = Time::fixedDeltaTime;
    // Runs as many fixed steps as fit and carries the rest over: with a step of 0.02, a frame of
    // 0.05 runs two and keeps 0.01, and another such frame runs three. The small tolerance keeps
    // rounding from delaying a step that is due. A step of 0 or less skips the loop, which could
    // not end otherwise.
    while (step > 0.0 && fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        fixedTime_ += step;
        Time::fixedTime = static_cast<float>(fixedTime_);
        Time::inFixedTimeStep = true;
        // During a fixed step the ordinary delta and time show the fixed clock, so shared code can
        // read the same fields; the frame's values are put back after the step.
        Time::deltaTime = static_cast<float>(step);
        Time::time = static_cast<float>(fixedTime_);
        hooks_.Dispatch(kFixedUpdateHook);
        systems_.ForEach([&](WorldSystem& system) { system.FixedStep(static_cast<float>(step)); });
        Time::inFixedTimeStep = false;
        Time::deltaTime = static_cast<float>(scaled);
        Time::time = static_cast<float>(time_);
    }

    hooks_.Dispatch(kUpdateHook);
    routines_.Tick();
    invokes_.Tick(time_);
    systems_.ForEach([&](WorldSystem& system) { system.AfterInvokes(); });
    hooks_.Dispatch(kLateUpdateHook);
    // Queued destruction and scene changes wait until the update, routine, invoke and late-update
    // phases are over, so they do not pull objects out from under them.
    ProcessDestroyQueue();
    LoadPendingScene();
    FlushGraveyard();
    systems_.ForEach([&](WorldSystem& system) { system.EndFrame(); });
    inFrame_ = false;
}

void World::NotifyApplicationPause(bool paused) {
    for (GameObject* o : LiveObjects()) {
        if (!o->activeInHierarchy()) continue;
        // Looping by index takes in components that a hook adds and stays valid when the list
        // grows.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            if (c.awakened() && !c.destroyed_) c.OnApplicationPause(paused);
        }
    }
}

void World::NotifyApplicationQuit() {
    for (GameObject* o : LiveObjects()) {
        // Checked at each object's turn, so one deactivated by an earlier quit hook is passed
        // over.
        if (!o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            if (c.awakened() && !c.destroyed_) c.OnApplicationQuit();
        }
    }
}

// ---------------------------------------------------------------- free functions

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return World::Current().Instantiate(original, parent);
}
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
// These shorthands act on the current world, so one must exist when they are called.
void Destroy(GameObject* object, float delay) { World::Current().Destroy(object, delay); }
void Destroy(Component* component, float delay) { World::Current().Destroy(component, delay); }
void DestroyImmediate(GameObject* object) { World::Current().DestroyImmediate(object); }
void DestroyImmediate(Component* component) { World::Current().DestroyImmediate(component); }
void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }

}  // namespace engine
