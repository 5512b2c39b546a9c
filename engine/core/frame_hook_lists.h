#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// The components that have a frame hook, one list per hook (FixedUpdate,
// Update, LateUpdate), each in execution order and then the order the
// components joined. Dispatch calls its hook on every component of the list
// that has started and is enabled on an active object. The lists hold still
// while a hook runs: components added meanwhile join at the next dispatch,
// and destroyed ones stay (skipped) until DropDestroyed.
class FrameHookLists {
public:
    // Takes part from the next dispatch on, in each list of a hook it has.
    void Join(Component& component);
    void Dispatch(FrameHook hook);
    // A hook is running, so the lists must hold still.
    bool dispatching() const { return dispatching_ > 0; }
    // Between dispatches: forgets the components destroyed since the last call.
    void DropDestroyed();

private:
    struct List {
        FrameHook hook;
        void (Component::*call)();
        std::vector<Component*> components;
    };

    void MergeJoined();

    std::array<List, 3> lists_{{{kFixedUpdateHook, &Component::FixedUpdate, {}},
                                {kUpdateHook, &Component::Update, {}},
                                {kLateUpdateHook, &Component::LateUpdate, {}}}};
    // Joined since the last dispatch; merged into the lists at the next one.
    std::vector<Component*> joined_;
    int dispatching_ = 0;
};

}  // namespace engine
