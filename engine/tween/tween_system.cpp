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
    const Object* target = tween->target.get();
    const Object* holder = tween->holder.get();
    if (target) byObject_[target].push_back(tween.get());
    if (holder && holder != target) byObject_[holder].push_back(tween.get());
    tweens_.push_back({std::move(tween), target, holder});
    return handle;
}

int TweenSystem::Kill(const Object& target) {
    auto it = byObject_.find(&target);
    if (it == byObject_.end()) return 0;
    int stopped = 0;
    for (TweenState* tween : it->second) {
        if (!tween->alive() || tween->isDelayedCall()) continue;
        // A new object may sit where a destroyed one was filed.
        if (tween->target.get() == &target || tween->holder.get() == &target) {
            tween->finished = true;
            ++stopped;
        }
    }
    return stopped;
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Running& r) { return r.tween->alive(); }));
}

void TweenSystem::Unindex(const Object* key, const TweenState* tween) {
    if (!key) return;
    auto it = byObject_.find(key);
    if (it == byObject_.end()) return;
    std::erase(it->second, tween);
    if (it->second.empty()) byObject_.erase(it);
}

void TweenSystem::AfterInvokes() {
    const int frame = Time::frameCount;
    const float scaledDelta = Time::deltaTime;
    const float unscaledDelta = Time::unscaledDeltaTime;
    // Callbacks may start tweens (appended, so the count is fixed first), kill
    // them or destroy targets; nothing leaves the list until the pass is over.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) Advance(*tweens_[i].tween, frame, scaledDelta, unscaledDelta);
    std::erase_if(tweens_, [this](const Running& r) {
        if (r.tween->alive()) return false;
        Unindex(r.target, r.tween.get());
        if (r.holder != r.target) Unindex(r.holder, r.tween.get());
        return true;
    });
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
