#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/type_registry.h"
#include "engine/tween/tween_system.h"
#include "game/content/register_content_types.h"
#include "tests/support/test_world.h"

namespace testing_support {

// A world for obstacle timing: objects made by hand, the first frame starts
// them, and `clock` counts the seconds since that frame.
class ObstacleWorld : public TestWorld {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ObstacleWorld() {
        engine::Time::timeScale = 1.0f;
        auto registry = std::make_shared<engine::TypeRegistry>();
        RegisterContentTypes(*registry);
        // Copies of templates point their references at their own parts.
        engine::InstallData(world, registry, "");
    }

    engine::GameObject* LoadTemplate(const std::string& name, std::string_view json) {
        return world.GetSystem<engine::DataSystem>().LoadTemplateText(name, json, name + ".json");
    }

    // A copy of a one-component template set up by `setup`: the copy wakes
    // with the settings, as a placed obstacle does.
    template <class T, class Setup>
    T* Placed(const std::string& name, Setup setup, const engine::Vector3& at = engine::Vector3(0.0f)) {
        engine::GameObject* original = world.CreateTemplate(name);
        setup(*original->AddComponent<T>());
        return world.Instantiate(*original, at, engine::IdentityRotation())->template GetComponent<T>();
    }

    int RunningTweens() { return world.GetSystem<engine::TweenSystem>().ActiveCount(); }
    ~ObstacleWorld() override { engine::Time::timeScale = 1.0f; }

    engine::GameObject* Make(const std::string& name, const engine::Vector3& at = engine::Vector3(0.0f),
                             engine::GameObject* parent = nullptr) {
        engine::GameObject* object = world.CreateGameObject(name, parent ? parent->transform() : nullptr);
        object->transform()->SetPosition(at);
        return object;
    }

    // The frame that runs every Start; the clock begins here.
    void Begin() {
        Step();
        clock = 0.0f;
    }

    // Runs frames until `seconds` have passed since Begin.
    void RunTo(float seconds) {
        while (clock + kFrame * 0.5f < seconds) {
            Step(1, kFrame);
            clock += kFrame;
        }
    }

    static float Z(engine::GameObject* object) { return object->transform()->position().z; }
    static float X(engine::GameObject* object) { return object->transform()->position().x; }
    // The signed angle about one world axis, in (-180, 180].
    static float Angle(engine::GameObject* object, int axis) {
        float a = object->transform()->eulerAngles()[axis];
        return a > 180.0f ? a - 360.0f : a;
    }

    float clock = 0.0f;
};

// One expected value at one moment of a timing case.
struct Sample {
    float time;
    float value;
};

}  // namespace testing_support
