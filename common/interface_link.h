#pragma once

#include <concepts>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace GameCommon {

// A weak reference to the live component that answers interface I. It reads
// null from the moment that component is destroyed, as Ref<T> does. A module
// that needs something of a higher one defines I and keeps one link to it
// (`I::current`); the component above implements I and sets the link when it
// wakes, so the lower module never includes the higher one's headers.
template <class I>
class InterfaceLink {
public:
    template <class C>
        requires std::derived_from<C, engine::Component> && std::derived_from<C, I>
    void Set(C& component) {
        owner_ = engine::Ref<engine::Component>(&component);
        target_ = &component;
    }

    // Clears the link when it still points at `component`.
    void ResetIf(const engine::Component& component) {
        if (owner_.get() != &component) return;
        owner_.reset();
        target_ = nullptr;
    }

    I* get() const { return owner_ ? target_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<engine::Component> owner_;
    I* target_ = nullptr;
};

}  // namespace GameCommon
