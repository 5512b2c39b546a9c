/*
 * Turns the running world into one JSON document and writes it out as text. DumpState visits the
 * live objects, has the engine's dumper write the fields of their components, and rewrites the
 * references in that result before filing it under the component's type name. Clock, scene, input
 * and preference values are then read from the engine's shared state, so they describe the moment
 * of the call. WriteStateDump works only on the finished JSON and needs no world.
 */
#include "app/varnok/state_dump.h"

#include "app/varnok/prefs_dump.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/serialize/object_dumper.h"
#include "engine/serialize/type_registry.h"
#include "engine/serialize/write_context.h"
#include "engine/ui/rect_transform.h"

namespace varnok {

namespace {

// The dumper writes references in the loader's {"ref": path} form; a state
// dump reads better with the bare path.
void FlattenReferences(nlohmann::json& value) {
    if (value.is_object()) {
        // An object with a string "ref" is replaced whole: {"target": {"ref": "A/B"}} becomes
        // {"target": "A/B"}. Anything else is searched deeper, so references inside lists and
        // nested objects are reached too.
        if (value.contains("ref") && value["ref"].is_string()) {
            // The json assignment takes its argument by value, so the string is copied before the
            // object that holds it goes.
            value = value["ref"];
            return;
        }
        for (auto& [key, item] : value.items()) FlattenReferences(item);
    } else if (value.is_array()) {
        for (nlohmann::json& item : value) FlattenReferences(item);
    }
}

}  // namespace

nlohmann::json DumpState(const engine::World& world, const engine::TypeRegistry& registry) {
    const engine::WriteContext ctx(registry);
    // Made an array explicitly because a default json is null: a world with no objects then gives
    // [] and not null. The components object below gives {} for the same reason.
    nlohmann::json objects = nlohmann::json::array();
    for (engine::GameObject* object : world.LiveObjects()) {
        const engine::Vector3 p = object->transform()->position();
        nlohmann::json components = nlohmann::json::object();
        for (const auto& component : object->components()) {
            // The transform gets no component entry; the object's position is written beside its
            // flags instead.
            if (component.get() == object->transform() || !component->IsAlive()) continue;
            const engine::TypeInfo* type = registry.Find(component->type());
            if (!type) continue;
            nlohmann::json fields = engine::DumpComponent(*component, ctx);
            FlattenReferences(fields);
            components[type->name] = std::move(fields);
        }
        nlohmann::json entry = {{"path", engine::ObjectPath(*object)},
                                {"name", object->name},
                                {"tag", object->tag()},
                                {"layer", object->layer},
                                {"activeSelf", object->activeSelf()},
                                {"activeInHierarchy", object->activeInHierarchy()},
                                {"position", {p.x, p.y, p.z}},
                                {"components", std::move(components)}};
        // Where a shown interface element is on the screen, so a tester
        // outside the game can touch it.
        if (const auto* rect = object->GetComponent<engine::RectTransform>(); rect && object->activeInHierarchy()) {
            const engine::UiRect bounds = rect->screenBounds();
            // Order is left, low y, right, high y of the bounds. Objects that are inactive or have
            // no RectTransform lack the key altogether, so a reader must test for it.
            entry["screenRect"] = {bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y};
        }
        objects.push_back(std::move(entry));
    }
    const engine::Vector3 mouse = engine::Input::mousePosition();
    nlohmann::json input = {{"mousePosition", {mouse.x, mouse.y}},
                            {"mouseButton", engine::Input::GetMouseButton(0)},
                            {"touchCount", engine::Input::touchCount()},
                            {"screen", {engine::Screen::width(), engine::Screen::height()}}};
    return {{"time", engine::Time::unscaledTime},
            {"timeScale", engine::Time::timeScale},
            {"scene", world.activeSceneIndex()},
            {"input", std::move(input)},
            {"objects", std::move(objects)},
            {"prefs", DumpPrefs(engine::PlayerPrefs::Entries())}};
}

bool WriteStateDump(const nlohmann::json& state, const std::string& path) {
    // Opening truncates, so an earlier dump at this path is replaced. Missing directories are not
    // created; the open fails instead.
    std::ofstream out(path);
    if (!out) {
        engine::Log::Error("Dump: cannot write " + path);
        return false;
    }
    out << DumpText(state) << '\n';
    return static_cast<bool>(out);
}

}  // namespace varnok
