#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "common/singleton_mono.h"

namespace GameCommon {

// Folder of the resources that hold single-instance templates.
inline constexpr const char* kSingletonTemplateFolder = "Templates";

// The shared instance is copied from a template loaded by name.
template <class T>
class SingletonResources : public SingletonMono<T> {
public:
    static T* Instance() {
        Initialize();
        return SingletonMono<T>::instance.get();
    }

    // "Templates/ClassName/ClassName".
    static std::string TemplatePath() {
        const std::string name = engine::ClassName<T>();
        return std::string(kSingletonTemplateFolder) + "/" + name + "/" + name;
    }

    static void Initialize() {
        auto& shared = SingletonMono<T>::instance;
        if (shared) return;
        const std::string path = TemplatePath();
        engine::GameObject* templateObject = engine::Resources::Load(path);
        engine::GameObject* copy = templateObject ? engine::Instantiate(*templateObject) : nullptr;
        T* component = copy ? copy->GetComponent<T>() : nullptr;
        if (!component) {
            engine::Log::Error(engine::FormatLine("[{0}] Wrong resources path: {1}!", {engine::ClassName<T>(), path}));
            // A copy without the component is of no use and would pile up on every call.
            engine::DestroyImmediate(copy);
            return;
        }
        shared = component;
    }

    void OnAwake() override {}
};

template <class T>
class SingletonResourcesAlive : public SurvivingSingleton<SingletonResources<T>> {};

}  // namespace GameCommon
