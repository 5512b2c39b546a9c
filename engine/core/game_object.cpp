#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName, int sceneHandle)
    : name(std::move(objectName)), world_(&world), sceneHandle_(sceneHandle) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) { world_->SetActive(*this, active); }

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type, Component::CloneFn clone) {
    Component& c = *component;
    c.gameObject_ = this;
    c.type_ = type;
    c.clone_ = clone;
    c.executionOrder_ = World::ExecutionOrderOf(type);
    components_.push_back(std::move(component));
    world_->OnComponentAttached(c);
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    VisitHierarchyImpl(includeInactive, fn);
}

bool GameObject::VisitHierarchyImpl(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return true;
    if (!fn(*this)) return false;
    for (Transform* child : transform_->children()) {
        if (!child->gameObject()->VisitHierarchyImpl(includeInactive, fn)) return false;
    }
    return true;
}

}  // namespace engine
