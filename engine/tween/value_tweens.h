#pragma once

#include <cmath>
#include <functional>

#include "engine/tween/tween_state.h"

namespace engine {

// Runs a number from `from` to `to` and hands every eased value to `onValue`.
class FloatTween : public TweenState {
public:
    FloatTween(const TweenTarget& owner, float from, float to, float seconds, std::function<void(float)> onValue)
        : TweenState(owner, seconds), from_(from), to_(to), onValue_(std::move(onValue)) {}

    void Apply(float progress) override {
        if (onValue_) onValue_(std::lerp(from_, to_, Eased(progress)));
    }

private:
    float from_;
    float to_;
    std::function<void(float)> onValue_;
};

// A callback run once, `delay` seconds of unscaled time after it was made:
// its completion is the call.
class DelayedCallState : public TweenState {
public:
    DelayedCallState(const TweenTarget& owner, float delay, std::function<void()> fn) : TweenState(owner, delay) {
        onComplete = std::move(fn);
    }

    void Apply(float /*progress*/) override {}
    bool isDelayedCall() const override { return true; }
};

}  // namespace engine
