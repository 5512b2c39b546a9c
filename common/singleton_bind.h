#pragma once

#include "common/singleton_mono.h"

namespace GameCommon {

// The shared instance must be placed in a scene; a missing one is an error.
template <class T>
class SingletonBind : public SingletonMono<T> {
public:
    static T* Instance() {
        Initialize();
        return SingletonMono<T>::instance.get();
    }

    static void Initialize() {
        auto& shared = SingletonMono<T>::instance;
        if (shared) return;
        shared = engine::FindObjectOfType<T>(true);
        if (!shared) {
            engine::Log::Error(engine::FormatLine("[Singleton] Class {0} must be added to scene before run!",
                                                  {engine::FullTypeName<T>()}));
        }
    }

    void OnAwake() override {}
};

template <class T>
class SingletonBindAlive : public SurvivingSingleton<SingletonBind<T>> {};

}  // namespace GameCommon
