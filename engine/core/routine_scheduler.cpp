/*
 * Keeps each started routine as an entry holding its coroutine frame and drives it from wait to
 * wait. Start runs a routine to its first wait, Tick resumes those whose wait is over, and both
 * use Resume, which reads the next wait from the promise. Stopping destroys the frame at once, or
 * after it suspends if it is running. While ticking_ is above 0, stopping or starting routines
 * removes no entries, so Tick's indices hold. An owner's routineCount_ must drop exactly once per
 * entry.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

// Frees the frames that are left; owners and their counts are not touched.
RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.cancelled; }));
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the game object '" +
                     (owner.gameObject() ? owner.gameObject()->name : std::string("?")) + "' is inactive!");
        // The Routine has already given up the frame, so it must be destroyed here.
        handle.destroy();
        return {};
    }
    Entry entry{nextId_++, Ref<Component>(&owner), handle};
    ++owner.routineCount_;
    // Stored before it first runs, so the routine can be found and stopped from inside its own
    // body.
    entries_.push_back(entry);
    const std::uint64_t id = entry.id;
    // Run up to the first wait now. The entry may move while it runs, so it is
    // looked up again afterwards.
    ++ticking_;
    Entry copy = entry;
    bool alive = Resume(copy);
    --ticking_;
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it != entries_.end()) {
        it->suspendFrame = copy.suspendFrame;
        it->due = copy.due;
        it->kind = copy.kind;
        // If the routine was stopped while it ran, Cancel has cleared the owner, so Release
        // destroys the frame without lowering the count twice.
        if (!alive || it->cancelled) Release(*it);
    }
    if (ticking_ == 0) Compact();
    // The id is returned even if the routine has already ended; stopping it then does nothing.
    return {id};
}

bool RoutineScheduler::Resume(Entry& entry) {
    running_.push_back(entry.id);
    entry.handle.resume();
    running_.pop_back();
    // The frame is now suspended at its end, so there is no new wait to read.
    if (entry.handle.done()) return false;
    const RoutineWait wait = entry.handle.promise().wait;
    entry.kind = wait.kind;
    entry.suspendFrame = Time::frameCount;
    switch (wait.kind) {
        case WaitKind::NextFrame: entry.due = 0.0; break;
        // WaitForSeconds(3) at time 10 gives a due time of 13.
        case WaitKind::Scaled: entry.due = static_cast<double>(Time::time) + wait.seconds; break;
        case WaitKind::Realtime: entry.due = static_cast<double>(Time::unscaledTime) + wait.seconds; break;
    }
    return true;
}

void RoutineScheduler::Release(Entry& entry) {
    if (entry.handle) {
        entry.handle.destroy();
        entry.handle = nullptr;
    }
    if (Component* owner = entry.owner.get()) --owner->routineCount_;
    // With the owner cleared, a later Release cannot lower the count again.
    entry.owner.reset();
    entry.cancelled = true;
}

void RoutineScheduler::Cancel(Entry& entry) {
    if (entry.cancelled) return;
    // A routine that stops itself is still on the stack: its frame goes when it suspends.
    if (std::find(running_.begin(), running_.end(), entry.id) != running_.end()) {
        entry.cancelled = true;
        if (Component* owner = entry.owner.get()) --owner->routineCount_;
        entry.owner.reset();
        return;
    }
    Release(entry);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& e : entries_) {
        if (e.id == handle.id) Cancel(e);
    }
    if (ticking_ == 0) Compact();
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (Entry& e : entries_) {
        if (!e.cancelled && e.owner.get() == &owner) Cancel(e);
    }
    if (ticking_ == 0) Compact();
}

void RoutineScheduler::Tick() {
    ++ticking_;
    // Routines started during this pass are appended past count and are first considered by the
    // next Tick.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || !entries_[i].handle) continue;
        // The owner was destroyed, so the frame is dropped without being resumed.
        if (!entries_[i].owner) {
            Release(entries_[i]);
            continue;
        }
        const Entry& e = entries_[i];
        bool ready = false;
        // The frame test makes even a wait of 0 seconds last until a later frame.
        switch (e.kind) {
            case WaitKind::NextFrame: ready = Time::frameCount > e.suspendFrame; break;
            case WaitKind::Scaled: ready = Time::frameCount > e.suspendFrame && Time::time >= e.due; break;
            case WaitKind::Realtime:
                ready = Time::frameCount > e.suspendFrame && Time::unscaledTime >= e.due;
                break;
        }
        if (!ready) continue;
        // Resume a copy: routines started from inside may grow the vector.
        Entry copy = entries_[i];
        bool alive = Resume(copy);
        Entry& after = entries_[i];
        after.suspendFrame = copy.suspendFrame;
        after.due = copy.due;
        after.kind = copy.kind;
        if (!alive || after.cancelled) {
            if (after.handle) {
                after.handle.destroy();
                after.handle = nullptr;
            }
            // For a routine stopped while it ran, Cancel has already lowered the count.
            if (!after.cancelled) {
                if (Component* owner = after.owner.get()) --owner->routineCount_;
            }
            after.owner.reset();
            after.cancelled = true;
        }
    }
    --ticking_;
    Compact();
}

void RoutineScheduler::Compact() {
    // A cancelled entry that still has a handle is waiting for its running body to suspend, so it
    // must stay.
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled && !e.handle; });
}

// The owner must already belong to a game object, since the world is reached through it.
RoutineHandle StartRoutine(Component& owner, Routine routine) {
    return owner.gameObject()->world().routines().Start(owner, std::move(routine));
}

// A handle holds only an id, so it is looked up in the current world's scheduler.
void StopRoutine(RoutineHandle handle) { World::Current().routines().Stop(handle); }

void StopAllRoutines(Component& owner) { owner.gameObject()->world().routines().StopAll(owner); }

}  // namespace engine
