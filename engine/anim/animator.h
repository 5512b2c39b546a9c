#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/world_system.h"

namespace engine {

class GameObject;
class World;

// Plays an animator controller on its object: parameters drive transitions,
// clips advance in scaled time and their events call methods by name on the
// object's components.
class Animator : public Component {
public:
    // Name of the controller asset in data/animations/.
    std::string controller;
    float speed = 1.0f;

    // How clip events reach the object's methods; returns how many components
    // took the call. The app points it at the reflection registry.
    using ClipEventHandler = std::function<int(GameObject& object, const std::string& method)>;
    static void SetClipEventHandler(ClipEventHandler handler);

    void OnEnable() override;
    void OnDisable() override;

    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    int GetInteger(const std::string& name);
    bool GetBool(const std::string& name);
    // Jumps straight to a state (its clip from `normalizedTime`), with no transition.
    void Play(const std::string& state, float normalizedTime = 0.0f);

    // Empty when no controller could be loaded.
    // Valid until the controller is replaced.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& state) const { return currentStateName() == state; }
    // 0 at the start of the clip, 1 at its end; loops keep counting (2.5 = half through the third pass).
    float normalizedTime() const { return time_; }
    // How the renderer should draw the current state ("" when unknown).
    const std::string& currentPose() const;
    // Replaces the controller by an already loaded one (tests, tools).
    void UseController(std::shared_ptr<const AnimatorController> loaded);

    // One animation step of `dt` seconds: transitions, then time and events.
    void Advance(float dt);

private:
    bool EnsureController();
    int Parameter(const std::string& name, AnimatorParameterType type, const char* what);
    bool Holds(const AnimatorCondition& condition) const;
    void Enter(int state, float normalizedTime);
    void Assign(int parameter, int value);
    void FireEvents(float from, float to);
    void Warn(const std::string& key, const std::string& line);

    std::shared_ptr<const AnimatorController> loaded_;
    bool loadTried_ = false;
    std::vector<int> values_;
    int state_ = -1;
    float time_ = 0.0f;
    // The last look at the transitions found none to take, and none can be
    // taken before a parameter or the state changes.
    bool settled_ = false;
    std::set<std::string> warned_;
};

// Advances every enabled animator once a frame, after updates, routines and
// named invokes, in the order they were enabled.
class AnimationSystem : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Animation;

    explicit AnimationSystem(World&) {}
    void AfterInvokes() override;
    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    struct Deferred {
        Ref<Animator> animator;
        bool add;
    };
    std::vector<Ref<Animator>> animators_;
    bool advancing_ = false;
    std::vector<Deferred> deferred_;  // adds and removals asked for while advancing, in order
};

}  // namespace engine
