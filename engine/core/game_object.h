#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Transform;
class World;

// Scene handle of template objects: they live outside every scene and never
// receive lifecycle calls.
inline constexpr int kTemplateSceneHandle = -1;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name, int sceneHandle);
    ~GameObject() override;

    std::string name;
    int layer = 0;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    World& world() const { return *world_; }
    int sceneHandle() const { return sceneHandle_; }
    bool isTemplate() const { return sceneHandle_ == kTemplateSceneHandle; }

    // Adds a component; on an active scene object its Awake and OnEnable run
    // inside this call. Components are copied when the object is cloned.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(
            std::move(component), typeid(T),
            [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            },
            Component::FrameHooksOf<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        }
        return out;
    }

    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const GameObject& o) {
            for (T* c : o.GetComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }

    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, std::type_index type, Component::CloneFn clone,
                std::uint8_t frameHooks);

    // What the world asks of its objects; each keeps this object's own fields.
    void SetSlot(std::size_t slot) { slot_ = slot; }
    void CreateTransform();
    // What a copy keeps of the original: layer, tag and its own active flag.
    void CopySettingsFrom(const GameObject& original);
    // Recomputes activeInHierarchy under a parent that is active or not; true when it changed.
    bool UpdateActiveInHierarchy(bool parentActive);
    // Puts this object and every descendant in a scene.
    void MoveToScene(int handle);
    // From here on no hook runs for this object.
    void MarkDestroying() { destroyed_ = true; }
    // The end of the object and its components: every reference to them reads null.
    void Retire();
    // Takes a component off the object, for the world to free once the frame is over.
    std::unique_ptr<Component> ReleaseComponent(const Component* component);
    // Visits this object and its descendants in hierarchy order until fn returns false.
    void VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;
    bool VisitHierarchyImpl(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;

    World* world_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool queuedForDestroy_ = false;
    int sceneHandle_;
    std::size_t slot_ = 0;  // index in the world's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine
