/*
 * Turns script actions into effects on the world. Targets given as text are resolved to objects or
 * components, partly through the type registry, and taps are turned into screen fractions that
 * Finger later converts back to pixels for the input system. Recorded input takes a shorter way:
 * Input passes its raw values straight on. Taps and state dumps first bring the interface layout
 * up to date, since both read positions from it. A target or argument that cannot be used is
 * logged as an error and the action is skipped.
 */
#include "app/varnok/game_script_host.h"

#include "app/varnok/state_dump.h"
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/text_excerpt.h"
#include "engine/core/world.h"
#include "engine/device/application_lifecycle.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/object_dumper.h"
#include "engine/serialize/type_registry.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/rect_transform.h"

namespace varnok {

namespace {

// The argument as a method takes it, or nothing: a whole number beyond an
// int or a number beyond a float is refused, never wrapped.
std::optional<engine::MethodArg> ToMethodArg(const std::optional<nlohmann::json>& arg) {
    // An action without an argument gives an empty MethodArg, which is a valid result. The empty
    // optional is kept for refusal, and Call tells the two apart.
    if (!arg) return engine::MethodArg{};
    if (arg->is_boolean()) return engine::MethodArg{arg->get<bool>()};
    // Tested before the signed case because the JSON library counts unsigned numbers as integers
    // too, and a value above the 64-bit signed range would wrap if read as signed. 3000000000 is
    // above 2147483647 and is refused here.
    if (arg->is_number_unsigned()) {
        const auto v = arg->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return engine::MethodArg{static_cast<int>(v)};
    }
    if (arg->is_number_integer()) {
        const auto v = arg->get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return engine::MethodArg{static_cast<int>(v)};
    }
    if (arg->is_number()) {
        const double v = arg->get<double>();
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused together with values such as 1e39.
        if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return std::nullopt;
        return engine::MethodArg{static_cast<float>(v)};
    }
    if (arg->is_string()) return engine::MethodArg{arg->get<std::string>()};
    return std::nullopt;
}

// Splits at the first dot: "A.b.c" gives "A" and "b.c". Without a dot the whole text is the first
// part and the second is empty, which Resolve takes to mean that no field was named.
std::pair<std::string, std::string> SplitAtDot(const std::string& text) {
    const std::size_t dot = text.find('.');
    return {text.substr(0, dot), dot == std::string::npos ? std::string() : text.substr(dot + 1)};
}

}  // namespace

const engine::TypeRegistry* GameScriptHost::registry() const {
    auto* data = world_.FindSystem<engine::DataSystem>();
    return data ? data->registry() : nullptr;
}

// Picks the first component of the type on an active object, in the order of LiveObjects. An
// inactive one is returned only after the whole list has been searched, so a hidden panel can
// still be called but does not win over a visible one.
engine::Component* GameScriptHost::LiveComponent(const std::string& typeName) const {
    const engine::TypeRegistry* types = registry();
    if (!types) return nullptr;
    engine::Component* inactive = nullptr;
    for (engine::GameObject* object : world_.LiveObjects()) {
        engine::Component* c = types->FindComponent(*object, typeName);
        if (!c) continue;
        if (object->activeInHierarchy()) return c;
        if (!inactive) inactive = c;
    }
    return inactive;
}

engine::GameObject* GameScriptHost::Resolve(const std::string& target) const {
    // A path names its object whether active or not, so a tap on a hidden one says so.
    if (target.find('/') != std::string::npos) return world_.Find(target, true);
    // The name is tried before the dot is looked at, so an active object whose own name contains a
    // dot wins over a "Type.field" reading of the same text.
    if (engine::GameObject* byName = world_.Find(target)) return byName;
    const auto [typeName, field] = SplitAtDot(target);
    if (field.empty()) return nullptr;
    engine::Component* owner = LiveComponent(typeName);
    const engine::TypeRegistry* types = registry();
    if (!owner || !types) return nullptr;
    // The field is read through the component's JSON dump, so whatever the dump writes can be
    // named here without code for each type.
    const nlohmann::json fields = engine::DumpComponent(*owner, engine::WriteContext(*types));
    if (!fields.contains(field)) return nullptr;
    const nlohmann::json& value = fields[field];
    // A reference to an object appears as {"ref": "Canvas/btnPlay"}. That path goes through
    // Resolve again, where its slash leads to the lookup by path. Plain values and null references
    // have no string there and give null.
    const nlohmann::json path = value.is_object() && value.contains("ref") ? value["ref"] : nlohmann::json();
    return path.is_string() ? Resolve(path.get<std::string>()) : nullptr;
}

std::optional<ScriptHost::Point> GameScriptHost::ScreenPixelOf(const engine::GameObject& object) const {
    // Interface elements sit where the latest layout put them.
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        // A hidden element still has bounds from an earlier layout, so without this check a tap
        // would go to a place where it is not shown.
        if (!object.activeInHierarchy()) return std::nullopt;
        const engine::UiRect bounds = rect->screenBounds();
        const engine::Vector2 centre = (bounds.min + bounds.max) * 0.5f;
        return Point{centre.x, centre.y};
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(object.transform()->position());
    // A point behind the camera also projects to an x and y that may look valid; a depth of zero
    // or less rules it out.
    if (screen.z <= 0.0f) return std::nullopt;
    return Point{screen.x, screen.y};
}

std::optional<ScriptHost::Point> GameScriptHost::TapPoint(const std::string& target) {
    engine::GameObject* object = Resolve(target);
    if (!object) {
        engine::Log::Error("Script: no object '" + engine::Excerpt(target) + "' to tap");
        return std::nullopt;
    }
    // Where the frame's input will find it: a frame drawn at the display's
    // pixel ratio last laid the interface out in the image's pixels.
    if (auto* ui = world_.FindSystem<engine::UiSystem>()) ui->LayoutNow();
    const auto pixel = ScreenPixelOf(*object);
    if (!pixel) {
        engine::Log::Error("Script: '" + engine::Excerpt(target) + "' is not on screen");
        return std::nullopt;
    }
    auto& input = world_.GetSystem<engine::InputSystem>();
    // Taps travel as fractions of the screen with y counted from the top, while pixels count from
    // the bottom. On a 1000 by 500 screen, pixel (250, 400) becomes (0.25, 0.2).
    return Point{pixel->x / static_cast<float>(input.screenWidth()),
                 1.0f - pixel->y / static_cast<float>(input.screenHeight())};
}

void GameScriptHost::Finger(bool down, Point at) {
    auto& input = world_.GetSystem<engine::InputSystem>();
    // The reverse of the conversion in TapPoint, with the screen size read again: (0.25, 0.2) on
    // 1000 by 500 gives pixel (250, 400). The two have to change together.
    const engine::Vector2 pixel(at.x * static_cast<float>(input.screenWidth()),
                                (1.0f - at.y) * static_cast<float>(input.screenHeight()));
    // A lifted finger is sent as a mouse at the same place with no buttons held.
    input.InjectMouse(pixel, down ? engine::InputSystem::kLeftButton : 0);
}

// The target has the form "Type.method". A missing component and a refused argument each log an
// error and return before anything is called.
void GameScriptHost::Call(const ScriptAction& action) {
    const auto [typeName, method] = SplitAtDot(action.target);
    engine::Component* component = LiveComponent(typeName);
    if (!component) {
        engine::Log::Error("Script: no live " + engine::Excerpt(typeName) + " for call " + engine::Excerpt(action.target));
        return;
    }
    const auto arg = ToMethodArg(action.arg);
    if (!arg) {
        engine::Log::Error("Script: call " + engine::Excerpt(action.target) + " takes no argument of that kind" +
                           (action.arg && action.arg->is_number() ? " (a number beyond 32 bits is refused, not wrapped)" : ""));
        return;
    }
    // The registry cannot be null here, because LiveComponent would have returned null without
    // one.
    registry()->Call(*component, method, *arg);
}

void GameScriptHost::Input(const ScriptAction& action) {
    auto& input = world_.GetSystem<engine::InputSystem>();
    // Recorded positions are already in the input system's pixels, so they are not scaled or
    // flipped as in Finger.
    const engine::Vector2 at(action.fromX, action.fromY);
    switch (action.kind) {
        case ScriptAction::Kind::Mouse: input.InjectMouse(at, action.buttons); break;
        case ScriptAction::Kind::Touch:
            // For a touch, target holds the phase: "cancel" and "down" are recognised, and any
            // other word counts as not down.
            if (action.target == "cancel") {
                input.InjectTouchCancel(action.finger);
            } else {
                input.InjectTouch(action.finger, at, action.target == "down");
            }
            break;
        case ScriptAction::Kind::Key:
            // Any name other than Backspace or Escape is sent as Return, so a new recorded key
            // needs its own case here.
            input.InjectKey(action.target == "Backspace" ? engine::Key::Backspace
                            : action.target == "Escape"  ? engine::Key::Escape
                                                         : engine::Key::Return);
            break;
        case ScriptAction::Kind::Text: input.InjectText(action.target); break;
        case ScriptAction::Kind::Screen: input.SetScreenSize(action.width, action.height); break;
        default: break;
    }
}

// A word other than these three does nothing and logs nothing.
void GameScriptHost::App(const std::string& what) {
    auto& life = world_.GetSystem<engine::ApplicationLifecycle>();
    if (what == "pause") life.Pause();
    if (what == "resume") life.Resume();
    if (what == "quit") life.Quit();
}

void GameScriptHost::Shot(const std::string& file) {
    // Calling an empty std::function throws, so its presence is tested first. A runner with no
    // writer and a writer that returns false end in the same error line.
    if (!shot_ || !shot_(file)) {
        engine::Log::Error("Script: cannot take shot " + file + " without a renderer (use the window or --render)");
    }
}

std::optional<nlohmann::json> GameScriptHost::State() {
    const engine::TypeRegistry* types = registry();
    if (!types) return std::nullopt;
    // The interface as it would be drawn now, with or without a renderer.
    if (auto* ui = world_.FindSystem<engine::UiSystem>()) ui->LayoutNow();
    return DumpState(world_, *types);
}

// Uses State, so the file holds the same freshly laid out interface that a caller of State would
// get.
void GameScriptHost::Dump(const std::string& file) {
    const std::optional<nlohmann::json> state = State();
    if (!state) {
        engine::Log::Error("Script: cannot dump " + file + ": no editor data loaded");
        return;
    }
    WriteStateDump(*state, file);
}

}  // namespace varnok
