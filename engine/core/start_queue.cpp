#include "engine/core/start_queue.h"

#include <algorithm>
#include <iterator>

namespace engine {

void StartQueue::Add(Component& component) {
    if (component.QueueForStart()) pending_.push_back(Ref<Component>(&component));
}

void StartQueue::Run() {
    const auto earlier = [](const Ref<Component>& a, const Ref<Component>& b) {
        if (!a || !b) return static_cast<bool>(a) && !b;
        return RunsBefore(*a, *b);
    };
    // Those that waited for their object or themselves to be enabled stay in
    // order from frame to frame, so only the newly queued need sorting; the
    // order (execution order, then creation) is total, so merging the two
    // gives what sorting them together would.
    std::vector<Ref<Component>> waited;
    waited.swap(waiting_);
    std::erase_if(waited, [](const Ref<Component>& ref) { return !ref || ref->started(); });
    std::vector<Ref<Component>> waiting;
    bool waitingSorted = true;
    for (int round = 0; round < kMaxRounds && (!pending_.empty() || !waited.empty()); ++round) {
        std::vector<Ref<Component>> batch;
        batch.swap(pending_);
        std::sort(batch.begin(), batch.end(), earlier);
        if (!waited.empty()) {
            std::vector<Ref<Component>> merged;
            merged.reserve(waited.size() + batch.size());
            std::merge(std::make_move_iterator(waited.begin()), std::make_move_iterator(waited.end()),
                       std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()),
                       std::back_inserter(merged), earlier);
            batch.swap(merged);
            waited.clear();
        }
        if (round > 0 && !waiting.empty()) waitingSorted = false;
        for (Ref<Component>& ref : batch) {
            Component* c = ref.get();
            if (!c || c->started()) continue;
            if (!c->isActiveAndEnabled()) {
                waiting.push_back(std::move(ref));
                continue;
            }
            c->RunStart();
        }
    }
    if (!waitingSorted) std::sort(waiting.begin(), waiting.end(), earlier);
    waiting_ = std::move(waiting);
}

}  // namespace engine
