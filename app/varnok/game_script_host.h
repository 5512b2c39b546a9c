#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

#include "app/varnok/script_player.h"

namespace engine {
class Component;
class GameObject;
class TypeRegistry;
class World;
}  // namespace engine

namespace varnok {

// Carries script actions out on the running game: taps and drags become mouse
// input through the input system (so a covered or disabled button does not
// get them), calls go through the reflection registry, app actions through
// the lifecycle, shots through the runner's renderer.
class GameScriptHost : public ScriptHost {
public:
    // Writes a PNG; false when this runner cannot render.
    using ShotWriter = std::function<bool(const std::string& file)>;

    GameScriptHost(engine::World& world, ShotWriter shot) : world_(world), shot_(std::move(shot)) {}

    std::optional<Point> TapPoint(const std::string& target) override;
    void Finger(bool down, Point at) override;
    void Call(const ScriptAction& action) override;
    void App(const std::string& what) override;
    void Shot(const std::string& file) override;
    void Dump(const std::string& file) override;
    void Input(const ScriptAction& action) override;
    // What the dump action writes (state_dump.h), the interface laid out as
    // it would be drawn now; none without editor data.
    std::optional<nlohmann::json> State();

    // An object by scene path ("Canvas/StartPanel/btnPlay"), by bare name (the
    // first active one), or as "Type.field" (the object a field of the live
    // component of that type refers to). Null when nothing matches.
    engine::GameObject* Resolve(const std::string& target) const;
    // Where an object is on screen, in pixels from the bottom-left corner.
    std::optional<Point> ScreenPixelOf(const engine::GameObject& object) const;

private:
    const engine::TypeRegistry* registry() const;
    engine::Component* LiveComponent(const std::string& typeName) const;

    engine::World& world_;
    ShotWriter shot_;
};

}  // namespace varnok
