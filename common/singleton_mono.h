#pragma once

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace GameCommon {

// A component class with one shared instance. This base never looks for or
// creates a missing instance; its subclasses decide how.
template <class T>
class SingletonMono : public engine::Component {
public:
    static T* Instance() { return instance.get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
        } else if (instance.get() != self) {
            engine::Log::Warning(engine::FormatLine("[MonoSingleton] Class {0} is initialized multiple times",
                                                    {engine::FullTypeName<T>()}));
            engine::DestroyImmediate(gameObject());
            return;
        }
        OnAwake();
    }

    // Subclasses put their creation work here instead of overriding Awake.
    virtual void OnAwake() = 0;
    virtual void PreLoad() {}

    // Only the shared instance lets go of it: a rejected duplicate going
    // away leaves the original in place, so a third copy is refused too.
    void OnDestroy() override {
        if (instance.get() == static_cast<T*>(this)) instance.reset();
    }

protected:
    inline static engine::Ref<T> instance;
};

// Makes a single-instance component's object survive scene loads before the
// base takes it as the shared instance.
template <class Base>
class SurvivingSingleton : public Base {
public:
    void Awake() override {
        engine::DontDestroyOnLoad(this->gameObject());
        Base::Awake();
    }
};

}  // namespace GameCommon
