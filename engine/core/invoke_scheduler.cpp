/*
 * Keeps delayed and repeating calls in one list and runs the due ones on each Tick. Cancelling
 * only marks an entry; erasing waits until the end of Tick, so the collected indices stay valid
 * while callbacks run.
 */
#include "engine/core/invoke_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

void InvokeScheduler::Add(Component& owner, const std::string& name, double due, float repeatRate,
                          std::function<void()> fn) {
    entries_.push_back({nextSequence_++, Ref<Component>(&owner), name, due, repeatRate, std::move(fn)});
}

void InvokeScheduler::Cancel(const Component& owner, const std::string& name) {
    for (Entry& e : entries_) {
        if (e.owner.get() == &owner && e.name == name) e.cancelled = true;
    }
}

void InvokeScheduler::CancelAll(const Component& owner) {
    for (Entry& e : entries_) {
        if (e.owner.get() == &owner) e.cancelled = true;
    }
}

bool InvokeScheduler::IsInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner.get() == &owner && e.name == name;
    });
}

void InvokeScheduler::Tick(double now) {
    // Entries added by the callbacks below wait for the next tick.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].cancelled && entries_[i].due <= now) due.push_back(i);
    }
    // Earliest due time first; equal times run in the order they were added.
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
    });
    for (std::size_t index : due) {
        Entry& e = entries_[index];
        // Checked again because an earlier callback of this tick may have cancelled the entry or
        // ended its owner.
        if (e.cancelled || !e.owner) continue;
        if (e.repeatRate < 0.0f) {
            e.cancelled = true;
        } else {
            // Counts from the due time, not from now, so late ticks cause no drift. Due at 1.0
            // with rate 0.5, a tick at 2.2 runs it once and moves it to 1.5; the next ticks catch
            // up. The minimum step keeps a zero rate moving forward.
            e.due += std::max(e.repeatRate, 1e-4f);
        }
        // The callback may add entries and reallocate the vector.
        std::function<void()> fn = e.fn;
        fn();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.owner; });
}

}  // namespace engine
