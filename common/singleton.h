#pragma once

#include <memory>

namespace GameCommon {

// One shared plain object of class T, made with T's parameterless constructor
// the first time it is asked for.
template <class T>
class Singleton {
public:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

    static T* Instance() {
        if (!instance) {
            instance = std::make_unique<T>();
            instance->Initialize();
        }
        return instance.get();
    }

    // Subclasses that need setup override this and call it first.
    virtual void Initialize() { initialized = true; }

protected:
    inline static std::unique_ptr<T> instance;
    bool initialized = false;
};

}  // namespace GameCommon
