/*
 * Runs a frame hook over the components that have it. Join only collects newcomers in joined_; the
 * outermost Dispatch merges them before it raises dispatching_, so a nested one leaves the vectors
 * being walked untouched. The lists hold raw pointers, so DropDestroyed must run before destroyed
 * components are freed.
 */
#include "engine/core/frame_hook_lists.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void FrameHookLists::Join(Component& component) {
    if (component.frameHooks_ != 0) joined_.push_back(&component);
}

void FrameHookLists::MergeJoined() {
    if (joined_.empty() || dispatching_ > 0) return;
    std::erase_if(joined_, [](const Component* c) { return c->destroyed_; });
    // Equal orders keep their join order, as both the sort and the merge are stable: 0, 5 in the
    // list and 0, 3 joining give 0 (old), 0 (new), 3, 5.
    const auto byOrder = [](const Component* a, const Component* b) { return a->executionOrder() < b->executionOrder(); };
    std::stable_sort(joined_.begin(), joined_.end(), byOrder);
    for (List& list : lists_) {
        const auto middle = static_cast<std::ptrdiff_t>(list.components.size());
        for (Component* c : joined_) {
            if (c->frameHooks_ & list.hook) list.components.push_back(c);
        }
        std::inplace_merge(list.components.begin(), list.components.begin() + middle, list.components.end(), byOrder);
    }
    joined_.clear();
}

void FrameHookLists::Dispatch(FrameHook hook) {
    MergeJoined();
    ++dispatching_;
    List& list = *std::find_if(lists_.begin(), lists_.end(), [hook](const List& l) { return l.hook == hook; });
    const std::size_t count = list.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list.components[i];
        // Checked just before each call, as an earlier hook in this pass may have disabled or
        // destroyed the component.
        if (c->destroyed_ || !c->started() || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
        (c->*list.call)();
    }
    --dispatching_;
}

void FrameHookLists::DropDestroyed() {
    for (List& list : lists_) std::erase_if(list.components, [](const Component* c) { return c->destroyed_; });
    std::erase_if(joined_, [](const Component* c) { return c->destroyed_; });
}

}  // namespace engine
