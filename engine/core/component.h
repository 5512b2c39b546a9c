#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <typeindex>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class World;

// The per-frame hooks a component type overrides. The world finds them when
// the component is added and calls each hook only on components that have it.
enum FrameHook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

// A behaviour attached to a game object. Every hook is optional.
class Component : public Object {
public:
    Component() = default;
    // Copies made while cloning a template keep the settings, not the attachment.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Named invokes run in scaled time; they are dropped with this component.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float repeatRate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Called on a fresh copy after its whole hierarchy was cloned, so the copy
    // can point its references at the copied objects.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    // Start has run (it runs once, before the first Update).
    bool started() const { return started_; }
    bool awakened() const { return awakened_; }
    int executionOrder() const { return executionOrder_; }
    std::type_index type() const { return type_; }

private:
    friend class FrameHookLists;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class StartQueue;
    friend class World;

    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    // Which frame hooks T overrides: a hook T (or a base between it and
    // Component) declares has a member pointer of that class's type.
    template <class T>
    static constexpr std::uint8_t FrameHooksOf() {
        using Hook = void (Component::*)();
        std::uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks |= kFixedUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) hooks |= kUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks |= kLateUpdateHook;
        return hooks;
    }

    // The lifecycle steps the world runs, in its order; each keeps this
    // component's own flags. A transform has no behaviour of its own: it
    // skips them all.
    void SkipLifecycle() { awakened_ = started_ = true; }
    // Runs Awake, once, unless the component is destroyed.
    void Wake();
    // OnEnable is due: awake, not destroyed, enabled on an active object, and not notified already.
    bool EnableDue() const;
    // Marks the component as waiting for its Start; false when it started or waits already.
    bool QueueForStart();
    void NotifyEnable();
    // Runs OnDisable when OnEnable ran without a matching OnDisable.
    void NotifyDisable();
    void RunStart();
    // Marks the component destroyed and runs OnDestroy if it woke; nothing when destroyed already.
    void NotifyDestroy();
    // The end: no hook runs after this and every reference to the component reads null.
    void Retire();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    bool queuedForStart_ = false;
    int executionOrder_ = 0;
    std::uint8_t frameHooks_ = 0;
    int routineCount_ = 0;
    std::type_index type_ = typeid(Component);
    CloneFn clone_ = nullptr;
};

// The order in which lifecycle hooks reach components: lower execution order
// first, then the earlier made.
inline bool RunsBefore(const Component& a, const Component& b) {
    if (a.executionOrder() != b.executionOrder()) return a.executionOrder() < b.executionOrder();
    return a.GetInstanceID() < b.GetInstanceID();
}

}  // namespace engine
