#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/system_order.h"
#include "engine/core/world_system.h"

namespace engine {

// The world's systems: one of each type, made on first use, kept for the
// world's life and walked in SystemOrder. A system made during a walk takes
// part in the rest of it if its place is still ahead, and waits for the next
// walk if the walk has passed its place; no system is called twice in one
// walk.
class SystemList {
public:
    SystemList() = default;
    SystemList(const SystemList&) = delete;
    SystemList& operator=(const SystemList&) = delete;

    template <class T>
    T* Find() const {
        const std::size_t key = KeyOf<T>();
        return key < byKey_.size() ? static_cast<T*>(byKey_[key]) : nullptr;
    }

    // The system of type T, made by `make` when there is none.
    template <class T, class Make>
    T& Get(Make&& make) {
        if (T* found = Find<T>()) return *found;
        // Making one system may make others it needs first.
        std::unique_ptr<WorldSystem> made = make();
        return static_cast<T&>(Add(KeyOf<T>(), OrderOf<T>(), std::move(made)));
    }

    template <class Fn>
    void ForEach(Fn&& fn) {
        std::size_t i = 0;
        walks_.push_back(&i);
        for (; i < ordered_.size(); ++i) fn(*ordered_[i]);
        walks_.pop_back();
    }

private:
    template <class T>
    static constexpr SystemOrder OrderOf() {
        if constexpr (requires { T::kOrder; }) {
            return T::kOrder;
        } else {
            return SystemOrder::Unlisted;
        }
    }
    // Systems are looked up often (every tween started, every collider
    // enabled), so a type's key is a small number rather than a hash.
    template <class T>
    static std::size_t KeyOf() {
        static const std::size_t key = NextKey();
        return key;
    }
    static std::size_t NextKey() {
        static std::atomic<std::size_t> next{0};
        return next.fetch_add(1);
    }

    WorldSystem& Add(std::size_t key, SystemOrder order, std::unique_ptr<WorldSystem> system) {
        WorldSystem* added = system.get();
        owned_.push_back(std::move(system));
        if (key >= byKey_.size()) byKey_.resize(key + 1, nullptr);
        byKey_[key] = added;
        const auto place = std::upper_bound(orders_.begin(), orders_.end(), order);
        const auto index = static_cast<std::size_t>(place - orders_.begin());
        orders_.insert(place, order);
        ordered_.insert(ordered_.begin() + static_cast<std::ptrdiff_t>(index), added);
        // A walk whose current system moved up one place goes on from there.
        for (std::size_t* walk : walks_) {
            if (index <= *walk) ++*walk;
        }
        return *added;
    }

    // In the order made, so they are destroyed in that order.
    std::vector<std::unique_ptr<WorldSystem>> owned_;
    // In SystemOrder, the order made among equals; orders_[i] is ordered_[i]'s.
    std::vector<WorldSystem*> ordered_;
    std::vector<SystemOrder> orders_;
    std::vector<WorldSystem*> byKey_;
    // The places of the walks under way, innermost last.
    std::vector<std::size_t*> walks_;
};

}  // namespace engine
