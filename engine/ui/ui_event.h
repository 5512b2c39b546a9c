#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners of a control's event. Persistent listeners come from editor
// data and stay through RemoveAllListeners, which removes only the ones
// added by code; persistent ones run first. Listeners may change the list
// or destroy the control while it runs: the call works on a copy. A copy
// of the event (a control copied with its object) keeps only the
// persistent listeners: the ones added by code belong to the original.
template <class... Args>
class UiEventOf {
public:
    using Listener = std::function<void(Args...)>;

    UiEventOf() = default;
    UiEventOf(const UiEventOf& other) : persistent_(other.persistent_) {}
    UiEventOf& operator=(const UiEventOf& other) {
        persistent_ = other.persistent_;
        listeners_.clear();
        return *this;
    }

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void AddPersistentListener(Listener listener) { persistent_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size() + persistent_.size(); }
    // The listeners from editor data, for re-pointing them when a control is copied.
    std::vector<Listener>& persistentListeners() { return persistent_; }

    void Invoke(Args... args) const {
        std::vector<Listener> calls = persistent_;
        calls.insert(calls.end(), listeners_.begin(), listeners_.end());
        for (const Listener& call : calls) call(args...);
    }

private:
    std::vector<Listener> persistent_;
    std::vector<Listener> listeners_;
};

using UiEvent = UiEventOf<>;

}  // namespace engine
