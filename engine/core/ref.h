#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

// A weak reference to a game object or component. It reads as null from the
// moment its target is destroyed, so a stored reference never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), token_(target ? target->lifeToken() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    // Whether this reference was ever set to something (alive or not).
    bool wasSet() const { return token_ != nullptr; }

    // Points the reference at the copy of its target when the target was
    // part of a cloned hierarchy; leaves outside references alone.
    void Remap(const CloneMap& map) {
        if (!ptr_) return;
        if (Object* copy = map.Find(ptr_)) *this = Ref(dynamic_cast<T*>(copy));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
