#pragma once

#include "engine/core/game_object.h"
#include "common/singleton_mono.h"

namespace GameCommon {

// The shared instance is taken from the scene, or made on an object of its
// own when the scene has none.
template <class T>
class SingletonFree : public SingletonMono<T> {
public:
    static T* Instance() {
        Initialize();
        return SingletonMono<T>::instance.get();
    }

    static void Initialize() {
        auto& shared = SingletonMono<T>::instance;
        if (shared) return;
        shared = engine::FindObjectOfType<T>(true);
        if (shared) return;
        engine::Log::Warning(engine::FormatLine("[Singleton] Class {0} not found! Create empty instance",
                                                {engine::FullTypeName<T>()}));
        engine::GameObject* holder = engine::World::Current().CreateGameObject(engine::ClassName<T>());
        // Awake normally takes it; during a scene load Awake comes later.
        shared = holder->AddComponent<T>();
    }

    void OnAwake() override {}
};

template <class T>
class SingletonFreeAlive : public SurvivingSingleton<SingletonFree<T>> {};

}  // namespace GameCommon
