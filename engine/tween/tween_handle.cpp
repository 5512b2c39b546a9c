/*
 * Each call locks the weak reference only for its own duration, so holding a handle does not keep
 * a tween in memory.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/tween_state.h"

namespace engine {

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto state = state_.lock()) state->ease = ease;
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    if (auto state = state_.lock()) state->onUpdate = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (auto state = state_.lock()) state->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Kill() const {
    // Only sets the flag; TweenSystem drops the entry at the end of its next pass.
    if (auto state = state_.lock()) state->finished = true;
}

bool TweenHandle::IsActive() const {
    auto state = state_.lock();
    return state && state->alive();
}

}  // namespace engine
