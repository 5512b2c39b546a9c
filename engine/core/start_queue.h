#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

// The components waiting for their Start. A component joins when it is first
// enabled on an active object. At the start of every frame Run starts each
// one that is still enabled on an active object, in execution order and then
// creation order; one that is not keeps its place until it is. Components
// enabled by those Starts start in further rounds of the same run, so every
// Start before the frame's updates has run.
class StartQueue {
public:
    // Queues the component unless it has started or waits already.
    void Add(Component& component);
    void Run();

private:
    // A chain of Starts that enable new components deeper than this leaves the
    // rest queued for the next frame's run: those miss this frame's updates.
    static constexpr int kMaxRounds = 64;

    std::vector<Ref<Component>> pending_;
    // Queued but not enabled at the last run; in start order.
    std::vector<Ref<Component>> waiting_;
};

}  // namespace engine
