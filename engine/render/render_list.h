#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

// The live components of one kind the renderer draws. Components join in
// OnEnable and leave in OnDisable (the world pairs those calls); weak
// references keep a missed leave harmless.
template <class T>
class RenderList {
public:
    void Add(T& item) { items_.push_back(Ref<T>(&item)); }
    void Remove(T& item) {
        auto it = std::find(items_.begin(), items_.end(), Ref<T>(&item));
        if (it == items_.end()) return;
        *it = items_.back();
        items_.pop_back();
    }
    template <class Fn>
    void ForEach(Fn&& fn) {
        std::erase_if(items_, [](const Ref<T>& r) { return !r; });
        for (const Ref<T>& r : items_) fn(*r);
    }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace engine
