/*
 * Owns an object's components and keeps its active, scene and destroyed state, leaving it to the
 * world to react to changes. activeInHierarchy_ is a cached result that UpdateActiveInHierarchy
 * recomputes from the parent's state. Walks over descendants go through the transform's children,
 * so they need CreateTransform to have run.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName, int sceneHandle)
    : name(std::move(objectName)), world_(&world), sceneHandle_(sceneHandle) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    // A template only records the flag, which CopySettingsFrom hands on to its copies.
    if (!isTemplate()) world_->RefreshActive(*this);
}

void GameObject::CreateTransform() {
    transform_ = AddComponent<Transform>();
    transform_->SkipLifecycle();
}

void GameObject::CopySettingsFrom(const GameObject& original) {
    layer = original.layer;
    tag_ = original.tag_;
    activeSelf_ = original.activeSelf_;
}

bool GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // Under an inactive parent, turning activeSelf_ on still gives false here, so the method
    // reports no change.
    const bool now = parentActive && activeSelf_ && !destroyed_;
    if (now == activeInHierarchy_) return false;
    activeInHierarchy_ = now;
    return true;
}

void GameObject::MoveToScene(int handle) {
    sceneHandle_ = handle;
    for (Transform* child : transform_->children()) child->gameObject()->MoveToScene(handle);
}

void GameObject::Retire() {
    activeInHierarchy_ = false;
    // The components stay in the list; ReleaseComponent is what takes one out.
    for (auto& c : components_) c->Retire();
    MarkDestroyed();
}

std::unique_ptr<Component> GameObject::ReleaseComponent(const Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> released = std::move(*it);
    components_.erase(it);
    return released;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type, Component::CloneFn clone,
                        std::uint8_t frameHooks) {
    // Taken before the move below empties the pointer; the component itself stays where it is on
    // the heap.
    Component& c = *component;
    c.gameObject_ = this;
    c.type_ = type;
    c.clone_ = clone;
    c.frameHooks_ = frameHooks;
    c.executionOrder_ = World::ExecutionOrderOf(type);
    components_.push_back(std::move(component));
    // Comes last because Awake and OnEnable may run inside this call and need the object, type and
    // hooks set above.
    world_->OnComponentAttached(c);
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    VisitHierarchyImpl(includeInactive, fn);
}

bool GameObject::VisitHierarchyImpl(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    // True means carry on: a skipped object hides its descendants, but its siblings are still
    // visited. False would end the whole walk.
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return true;
    if (!fn(*this)) return false;
    for (Transform* child : transform_->children()) {
        if (!child->gameObject()->VisitHierarchyImpl(includeInactive, fn)) return false;
    }
    return true;
}

}  // namespace engine
