#pragma once

#include <functional>
#include <memory>

#include "engine/tween/ease.h"

namespace engine {

class TweenState;

// The caller's grip on a started tween or delayed call, for setting it up in
// a chain: Tween::Move(t, end, 1).SetEase(Ease::InBack).OnComplete(next).
// A handle outliving its tween is harmless: every call then does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    // Unset gives the library default, OutQuad.
    TweenHandle SetEase(Ease ease) const;
    // Runs after every update of the tween, the last one included.
    TweenHandle OnUpdate(std::function<void()> fn) const;
    // Runs once, after the tween reached its end value.
    TweenHandle OnComplete(std::function<void()> fn) const;

    // Stops it where it is, without running its completion.
    void Kill() const;
    // Not completed, not killed, and its target still exists.
    bool IsActive() const;

private:
    std::weak_ptr<TweenState> state_;
};

}  // namespace engine
