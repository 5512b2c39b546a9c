/*
 * Drives a state machine from integer parameters and normalized clip time. Setters store values; a
 * step then takes at most one transition, moves the time on and fires the clip events it passed.
 * The controller is loaded on first use, and settled_ lets steps skip the transition search until
 * a value or the state changes. AnimationSystem keeps the list of enabled animators and advances
 * them once per AfterInvokes call.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace {

Animator::ClipEventHandler& EventHandler() {
    // A local static is built on first use, so setting the handler does not depend on the order of
    // static initialization.
    static Animator::ClipEventHandler handler;
    return handler;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "int";
}

}  // namespace

void Animator::SetClipEventHandler(ClipEventHandler handler) { EventHandler() = std::move(handler); }

void Animator::OnEnable() { gameObject()->world().GetSystem<AnimationSystem>().Add(*this); }

void Animator::OnDisable() { gameObject()->world().GetSystem<AnimationSystem>().Remove(*this); }

void Animator::Warn(const std::string& key, const std::string& line) {
    // The prefix on a key separates kinds of problem: "?Speed" for an unknown parameter and
    // "!Speed" for a wrong type each get their own single warning.
    if (warned_.insert(key).second) Log::Warning(line);
}

void Animator::UseController(std::shared_ptr<const AnimatorController> loaded) {
    loaded_ = std::move(loaded);
    // Marks loading as done, so EnsureController does not load the controller path over the one
    // given here.
    loadTried_ = true;
    values_.clear();
    // A negative state makes EnsureController fill the emptied values with the new controller's
    // defaults and enter its default state.
    state_ = -1;
    EnsureController();
}

bool Animator::EnsureController() {
    if (!loadTried_) {
        // Set before loading, so a failed load is not tried again on later calls.
        loadTried_ = true;
        if (!controller.empty()) loaded_ = AnimatorController::Load(controller);
    }
    if (!loaded_) {
        Warn("#controller", "Animator on '" + (gameObject() ? gameObject()->name : std::string()) +
                                "' has no usable controller '" + controller + "'");
        return false;
    }
    if (state_ < 0) {
        // Values are pushed in parameter order, so one index serves both lists. This relies on
        // values_ being empty while the state is negative.
        for (const AnimatorParameter& p : loaded_->parameters) values_.push_back(p.defaultValue);
        Enter(loaded_->defaultState, 0.0f);
    }
    return true;
}

// Returns an index valid for both parameters and values_, or -1 after a warning. On -1 the setters
// do nothing and the getters give 0 or false.
int Animator::Parameter(const std::string& name, AnimatorParameterType type, const char* what) {
    if (!EnsureController()) return -1;
    const int index = loaded_->FindParameter(name);
    const std::string owner = gameObject() ? gameObject()->name : std::string();
    if (index < 0) {
        Warn("?" + name, "Animator on '" + owner + "': " + what + " of unknown parameter '" + name + "'");
        return -1;
    }
    if (loaded_->parameters[static_cast<std::size_t>(index)].type != type) {
        Warn("!" + name, "Animator on '" + owner + "': parameter '" + name + "' is not a " + TypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetInteger(const std::string& name, int value) {
    const int i = Parameter(name, AnimatorParameterType::Int, "SetInteger");
    if (i >= 0) Assign(i, value);
}

void Animator::SetBool(const std::string& name, bool value) {
    const int i = Parameter(name, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) Assign(i, value ? 1 : 0);
}

void Animator::SetTrigger(const std::string& name) {
    const int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger");
    // The value stays 1 until a transition conditioned on the trigger is taken or ResetTrigger
    // clears it.
    if (i >= 0) Assign(i, 1);
}

void Animator::ResetTrigger(const std::string& name) {
    const int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) Assign(i, 0);
}

int Animator::GetInteger(const std::string& name) {
    const int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0;
}

bool Animator::GetBool(const std::string& name) {
    const int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!EnsureController()) return;
    const int index = loaded_->FindState(state);
    if (index < 0) {
        Warn("@" + state, "Animator on '" + gameObject()->name + "': Play of unknown state '" + state + "'");
        return;
    }
    // Playing the current state again restarts it at the given time.
    Enter(index, normalizedTime);
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return loaded_ && state_ >= 0 ? loaded_->states[static_cast<std::size_t>(state_)].name : none;
}

const std::string& Animator::currentPose() const {
    static const std::string none;
    return loaded_ && state_ >= 0 ? loaded_->states[static_cast<std::size_t>(state_)].pose : none;
}

void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    time_ = normalizedTime;
    // A new state has its own transitions, so the search has to run again.
    settled_ = false;
}

void Animator::Assign(int parameter, int value) {
    int& slot = values_[static_cast<std::size_t>(parameter)];
    // Writing the same value cannot change a condition, so the search stays skipped.
    if (slot == value) return;
    slot = value;
    settled_ = false;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const int v = values_[static_cast<std::size_t>(c.parameter)];
    switch (c.mode) {
        case ConditionMode::Equals: return v == c.value;
        case ConditionMode::NotEquals: return v != c.value;
        case ConditionMode::Greater: return v > c.value;
        case ConditionMode::Less: return v < c.value;
        case ConditionMode::If:
        // Both modes test for non-zero; they differ in Advance, which clears a Trigger once its
        // transition is taken.
        case ConditionMode::Trigger: return v != 0;
        case ConditionMode::IfNot: return v == 0;
    }
    return false;
}

void Animator::FireEvents(float from, float to) {
    const AnimatorState& state = loaded_->states[static_cast<std::size_t>(state_)];
    if (state.events.empty() || to <= from) return;
    // Work on a copy: an event may switch state or replace the controller.
    const std::vector<AnimationEventSpec> events = state.events;
    // Keeps the controller alive, because the state reference is still read for the warning below
    // after a handler may have replaced loaded_.
    const std::shared_ptr<const AnimatorController> keep = loaded_;
    Ref<Animator> self(this);
    // Each pass through the clip fires each event once, in time order.
    const int firstPass = static_cast<int>(std::floor(from));
    const int lastPass = state.loop ? static_cast<int>(std::floor(to)) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEventSpec& e : events) {
            const float at = static_cast<float>(pass) + e.time;
            // The range includes its start but not its end, so an event on a step boundary fires
            // in the later step only. Looping from 0.9 to 1.2, an event at 0.1 fires in pass 1, at
            // 1.1. A clip that does not loop stops at 1, so its end is included there; no later
            // step would reach it.
            const bool reached = state.loop ? (at >= from && at < to) : (at >= from && (at < to || (to >= 1.0f && at <= 1.0f)));
            if (!reached) continue;
            const int receivers = EventHandler() ? EventHandler()(*gameObject(), e.method) : 0;
            // The handler may have destroyed this animator, so self is tested before any member. A
            // mere state switch does not stop the remaining events of the old clip.
            if (!self || !gameObject()->activeInHierarchy()) return;
            if (receivers == 0) {
                Warn("#" + e.method, "Animation event '" + e.method + "' of clip '" + state.clip + "' on '" +
                                         gameObject()->name + "' has no receiver");
            }
        }
    }
}

void Animator::Advance(float dt) {
    if (!EnsureController()) return;
    // Transitions from any state win over those of the current state; the
    // first that holds is taken, at most one per step.
    const auto holds = [&](int index) {
        const AnimatorTransition& t = loaded_->transitions[static_cast<std::size_t>(index)];
        // Compares the time reached by earlier steps, before this one is added.
        if (t.exitTime && time_ < *t.exitTime) return false;
        // An empty condition list passes, so a transition with only an exit time is taken on time
        // alone.
        return std::all_of(t.conditions.begin(), t.conditions.end(),
                           [&](const AnimatorCondition& c) { return Holds(c); });
    };
    const AnimatorTransition* taken = nullptr;
    if (!settled_) {
        for (const int index : loaded_->fromAny) {
            // Skipping transitions into the current state keeps a condition that stays true from
            // restarting the clip at each step.
            if (loaded_->transitions[static_cast<std::size_t>(index)].to == state_ || !holds(index)) continue;
            taken = &loaded_->transitions[static_cast<std::size_t>(index)];
            break;
        }
        if (!taken) {
            for (const int index : loaded_->fromState[static_cast<std::size_t>(state_)]) {
                if (!holds(index)) continue;
                taken = &loaded_->transitions[static_cast<std::size_t>(index)];
                break;
            }
        }
        // With nothing to take, nothing will be until a parameter or the
        // state changes, unless a transition waits for the clip's time.
        settled_ = !taken && !loaded_->waitsForTime[static_cast<std::size_t>(state_)];
    }
    if (taken) {
        for (const AnimatorCondition& c : taken->conditions) {
            // Only the taken transition's triggers are used up; others stay set for later steps.
            if (c.mode == ConditionMode::Trigger) Assign(c.parameter, 0);
        }
        Enter(taken->to, 0.0f);
    }
    const AnimatorState& state = loaded_->states[static_cast<std::size_t>(state_)];
    const float from = time_;
    // With dt 0.5, speed 1 and length 2 the time grows by 0.25, so 0.9 becomes 1.15. A looping
    // clip keeps that, as the whole part counts its passes; another is cut to 1.
    float to = from + dt * speed / state.length;
    if (!state.loop) to = std::min(to, 1.0f);
    // Stored before the events fire, so a Play called from a handler is not overwritten.
    time_ = to;
    FireEvents(from, to);
}

void AnimationSystem::Add(Animator& animator) {
    if (advancing_) {
        // Appending now could invalidate the iterators of the loop in AfterInvokes.
        deferred_.push_back({Ref<Animator>(&animator), true});
        return;
    }
    // Removing first prevents a second entry, which would advance the animator twice per pass.
    Remove(animator);
    animators_.push_back(Ref<Animator>(&animator));
}

void AnimationSystem::Remove(Animator& animator) {
    if (advancing_) {
        deferred_.push_back({Ref<Animator>(&animator), false});
        return;
    }
    std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a.get() == &animator; });
}

void AnimationSystem::AfterInvokes() {
    // The list holds still while animators advance: those enabled or disabled
    // meanwhile join or leave it afterwards, in turn, so this pass goes over
    // the animators enabled when it began.
    advancing_ = true;
    for (const Ref<Animator>& ref : animators_) {
        Animator* a = ref.get();
        // Checked again because an animator disabled earlier in this pass is still listed.
        if (a && a->isActiveAndEnabled()) a->Advance(Time::deltaTime);
    }
    // Cleared before the replay, so Add and Remove change the list directly instead of deferring
    // again. Replaying in order leaves an animator that was disabled and then enabled in the list.
    advancing_ = false;
    std::vector<Deferred> changes;
    changes.swap(deferred_);
    for (const Deferred& change : changes) {
        Animator* a = change.animator.get();
        if (a && change.add) {
            Add(*a);
        } else if (a) {
            Remove(*a);
        }
    }
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
