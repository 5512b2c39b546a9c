/*
 * Declares the component and data types that the serializer tests load, dump and call by name.
 * Probe holds the wide range of field kinds, Waypoint and Tuning are structures it contains or
 * points to, and Marker is a second, plain component. They become usable in data once
 * RegisterProbeTypes has run on the registry.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/serialize/asset_handle.h"
#include "engine/serialize/codec.h"
#include "engine/serialize/color.h"
#include "engine/serialize/event_binding.h"
#include "engine/serialize/type_registry.h"

namespace serialize_test {

// The values skip 1, so code that confused a value with its position in the list would be caught.
enum class Mood { Calm = 0, Angry = 2 };

struct Waypoint {
    engine::Vector3 at{0.0f};
    float wait = 0.0f;
    engine::Ref<engine::Transform> marker;
};

// Not a component: it is loaded from its own asset file and shared through AssetPtr.
struct Tuning {
    int health = 0;
    std::string title;
    std::vector<float> steps;
    Mood mood = Mood::Calm;
    engine::Ref<engine::GameObject> prefab;
    engine::AssetPtr<Tuning> fallback;
};

// A component with a field of every kind, and methods callable by name.
class Probe : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    engine::Vector3 offset{0.0f};
    engine::Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    // std::vector<bool> packs its bits and hands out proxy objects, so code that needs a bool& to
    // an element cannot treat it like the other vectors.
    std::vector<bool> switches;
    std::vector<engine::Vector3> points;
    std::vector<Mood> moods;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Probe> partner;
    std::vector<engine::Ref<engine::GameObject>> targets;
    // The same C++ type as target, but the data names a template here and an object path there.
    engine::Ref<engine::GameObject> prefab;
    engine::AssetPtr<Tuning> tuning;
    engine::MaterialHandle material;
    engine::MeshHandle mesh;
    engine::SpriteHandle sprite;
    engine::TextureHandle texture;
    engine::AudioClipHandle clip;
    engine::AnimatorControllerHandle controller;
    std::vector<Waypoint> waypoints;
    std::vector<engine::EventBinding> onClick;

    // What each Awake saw, across all probes, for order and wiring checks.
    static std::vector<std::string>& Awakened();
    void Awake() override;

    void Ping() { ++pings; }
    // The setters differ in argument type, so each kind of argument conversion has a method to
    // test it.
    void SetCount(int value) { count = value; }
    void SetSpeed(float value) { speed = value; }
    void SetLabel(const std::string& value) { label = value; }
    void SetFlag(bool value) { flag = value; }
    int pings = 0;
};

// A second component type, to tell types apart in references.
class Marker : public engine::Component {
public:
    int id = 0;
};

void RegisterProbeTypes(engine::TypeRegistry& registry);

}  // namespace serialize_test
