/*
 * Keeps the flags behind a component's lifecycle and passes its timed calls to the world's invoke
 * scheduler. Each step sets its flag before it calls the hook, so a hook that leads back here
 * finds the step already taken. OnEnable and OnDisable pair up through enableNotified_, Awake and
 * OnDestroy through awakened_.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object, or once destroyed, only the flag changes; EnableDue reads it when the
    // component is attached later.
    if (!gameObject_ || destroyed_) return;
    World& world = gameObject_->world();
    if (enabled) {
        world.ActivateComponent(*this);
    } else {
        world.DeactivateComponent(*this);
    }
}

void Component::Wake() {
    if (awakened_ || destroyed_) return;
    awakened_ = true;
    Awake();
}

bool Component::EnableDue() const {
    return awakened_ && !destroyed_ && !enableNotified_ && enabled_ && gameObject_->activeInHierarchy();
}

bool Component::QueueForStart() {
    if (started_ || queuedForStart_) return false;
    queuedForStart_ = true;
    return true;
}

void Component::NotifyEnable() {
    enableNotified_ = true;
    OnEnable();
}

void Component::NotifyDisable() {
    // No OnDisable without an earlier OnEnable; clearing the flag lets EnableDue hold again.
    if (!enableNotified_) return;
    enableNotified_ = false;
    OnDisable();
}

void Component::RunStart() {
    started_ = true;
    Start();
}

void Component::NotifyDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (awakened_) OnDestroy();
}

void Component::Retire() {
    // Sets the flag without running OnDestroy. NotifyDestroy has to come first, because after this
    // it returns early and the hook would never run.
    destroyed_ = true;
    MarkDestroyed();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    // The rate of -1 marks a single call, which Tick drops after running it. At time 12 a delay of
    // 0.5 gives a due time of 12.5.
    gameObject_->world().invokes().Add(*this, name, static_cast<double>(Time::time) + delay, -1.0f, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delay, float repeatRate, std::function<void()> fn) {
    gameObject_->world().invokes().Add(*this, name, static_cast<double>(Time::time) + delay, repeatRate,
                                       std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { gameObject_->world().invokes().Cancel(*this, name); }

void Component::CancelInvoke() { gameObject_->world().invokes().CancelAll(*this); }

bool Component::IsInvoking(const std::string& name) const {
    return gameObject_->world().invokes().IsInvoking(*this, name);
}

}  // namespace engine
