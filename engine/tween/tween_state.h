#pragma once

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine {

class World;

// What a tween acts on and lives as long as: a component (a transform, a
// sprite, a behaviour) or a whole game object.
class TweenTarget {
public:
    TweenTarget(Component& component) : object_(component), gameObject_(*component.gameObject()) {}
    TweenTarget(GameObject& object) : object_(object), gameObject_(object) {}

    Object& object() const { return object_; }
    GameObject& gameObject() const { return gameObject_; }
    World& world() const { return gameObject_.world(); }

private:
    Object& object_;
    GameObject& gameObject_;
};

// One running tween or delayed call. The TweenSystem advances it and drops it
// once it has finished or its target is gone.
class TweenState {
public:
    TweenState(const TweenTarget& target, float seconds);
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;
    virtual ~TweenState() = default;

    // Puts the target where it belongs at `progress`, the linear share of the
    // duration gone by (0 to 1). Only called while the target is alive.
    virtual void Apply(float progress) = 0;

    // Delayed calls count unscaled time and are left alone by Kill(target).
    virtual bool isDelayedCall() const { return false; }

    bool alive() const { return !finished && target; }

    Ref<Object> target;
    Ref<GameObject> holder;  // the target's game object (the target itself for an object)
    float duration;
    double elapsed = 0.0;
    int startFrame;  // the frame it was made in; it first advances in the next one
    bool finished = false;  // completed or killed
    Ease ease = Ease::Unset;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

protected:
    float Eased(float progress) const { return EvaluateEase(ease, progress); }
};

}  // namespace engine
