#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

// Owns every running routine's coroutine frame and resumes each once its wait
// is over. Frames are destroyed here and nowhere else.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);
    // Resumes every routine whose wait is over.
    void Tick();
    std::size_t count() const;

private:
    struct Entry {
        std::uint64_t id;
        Ref<Component> owner;
        Routine::Handle handle;
        int suspendFrame = 0;
        double due = 0.0;
        WaitKind kind = WaitKind::NextFrame;
        bool cancelled = false;
    };

    // Runs the routine to its next wait; returns false when it has ended.
    bool Resume(Entry& entry);
    void Cancel(Entry& entry);
    void Release(Entry& entry);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::vector<std::uint64_t> running_;  // routines on the stack, innermost last
    int ticking_ = 0;
};

}  // namespace engine
