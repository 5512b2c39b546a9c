#pragma once

#include <vector>

#include "engine/core/system_order.h"

namespace engine {

class CloneMap;
class Component;
class GameObject;

// An engine module that takes part in the frame (input, physics, tweens,
// rendering). The world owns its systems and calls them in frame order, and
// within each hook in SystemOrder (system_order.h).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // First thing in a frame: read input.
    virtual void BeginFrame() {}
    // After each round of FixedUpdate calls: step the simulation.
    virtual void FixedStep(float /*dt*/) {}
    // After routines and named invokes: advance tweens and delayed calls.
    virtual void AfterInvokes() {}
    // Last thing in a frame, after destruction and scene loads.
    virtual void EndFrame() {}
    // Before a component's memory goes; the object may be mid-destruction.
    virtual void OnComponentDestroyed(Component& /*component*/) {}
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    // Every object (not a single component) that changes activeInHierarchy.
    virtual void OnActiveChanged(GameObject& /*object*/, bool /*active*/) {}
    // A hierarchy was just copied (before any of the copies wakes up):
    // `copies` are the new components, `map` leads from originals to copies.
    virtual void OnHierarchyCloned(const CloneMap& /*map*/, const std::vector<Component*>& /*copies*/) {}
};

}  // namespace engine
