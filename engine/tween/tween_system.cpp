#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

namespace {
// Frame deltas summed in floats fall a hair short of round durations.
constexpr double kEndTolerance = 1e-6;
}  // namespace

TweenSystem::TweenSystem(World& /*world*/) {}

TweenHandle TweenSystem::Add(std::shared_ptr<TweenState> tween) {
    TweenHandle handle(tween);
    tweens_.push_back(std::move(tween));
    return handle;
}

int TweenSystem::Kill(const Object& target) {
    int stopped = 0;
    for (const auto& tween : tweens_) {
        if (!tween->alive() || tween->isDelayedCall()) continue;
        if (tween->target.get() == &target || tween->holder.get() == &target) {
            tween->finished = true;
            ++stopped;
        }
    }
    return stopped;
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->alive(); }));
}

void TweenSystem::AfterInvokes() {
    const int frame = Time::frameCount;
    const float scaledDelta = Time::deltaTime;
    const float unscaledDelta = Time::unscaledDeltaTime;
    // Callbacks may start tweens (appended, so the count is fixed first), kill
    // them or destroy targets; nothing leaves the list until the pass is over.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) Advance(*tweens_[i], frame, scaledDelta, unscaledDelta);
    std::erase_if(tweens_, [](const auto& t) { return !t->alive(); });
}

void TweenSystem::Advance(TweenState& tween, int frame, float scaledDelta, float unscaledDelta) {
    if (!tween.alive() || tween.startFrame == frame) return;
    tween.elapsed += tween.isDelayedCall() ? unscaledDelta : scaledDelta;
    const bool done = tween.elapsed + kEndTolerance >= tween.duration;
    tween.Apply(done ? 1.0f : static_cast<float>(tween.elapsed / tween.duration));
    if (tween.onUpdate && tween.alive()) tween.onUpdate();
    if (!done || !tween.alive()) return;
    tween.finished = true;
    if (tween.onComplete) {
        // Moved out first: the completion may start a new tween or drop this one.
        auto complete = std::move(tween.onComplete);
        complete();
    }
}

}  // namespace engine
