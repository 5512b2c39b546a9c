#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_state.h"

namespace engine {

class World;
class Object;

// Runs the world's tweens and delayed calls once a frame, after routines and
// named invokes, in the order they were started: when two tweens drive the
// same value, the later one decides it. Tweens count scaled time, delayed
// calls unscaled time. Game code reaches it through the Tween functions.
class TweenSystem : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Tween;

    explicit TweenSystem(World& world);

    // A tween made now first advances in the next frame's update, so it runs
    // for its whole duration after the moment it was started.
    TweenHandle Add(std::shared_ptr<TweenState> tween);

    // Stops, without completion, every tween acting on `target` and, for a game
    // object, on any of its components. Returns how many were stopped.
    int Kill(const Object& target);

    // Tweens and delayed calls still running.
    int ActiveCount() const;

    void AfterInvokes() override;

private:
    void Advance(TweenState& tween, int frame, float scaledDelta, float unscaledDelta);
    void Unindex(const Object* key, const TweenState* tween);

    struct Running {
        std::shared_ptr<TweenState> tween;
        // What it was filed under at the start (its target, and its target's
        // object), kept as plain keys: either may be gone by the time it ends.
        const Object* target;
        const Object* holder;
    };
    std::vector<Running> tweens_;
    // The running tweens of each target and game object, so that killing the
    // tweens of one object does not walk every tween of the world.
    std::unordered_map<const Object*, std::vector<TweenState*>> byObject_;
};

}  // namespace engine
