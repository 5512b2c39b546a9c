/*
 * Checks a map's data without playing it. It first goes through the object list for bad template
 * ids and a finish line, then lays the map out with a copy of the loader and compares the boxes of
 * pickups with those of obstacles. Problems are gathered as text lines, so one finding does not
 * hide the next.
 */
#include "tools/level_tool/map_checker.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "tools/level_tool/collider_box.h"
#include "game/content/load_map.h"

namespace level_tool {

namespace {

std::string Where(const engine::Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.z));
    return text;
}

// The placed object a collider belongs to: the child of the map's container it hangs under.
engine::GameObject* PlacedRoot(engine::GameObject& part, engine::Transform* container) {
    // A direct child of the container is its own root. With a null container the walk ends at the
    // topmost ancestor.
    engine::Transform* t = part.transform();
    while (t->parent() && t->parent() != container) t = t->parent();
    return t->gameObject();
}

}  // namespace

MapProblems CheckMap(engine::World& world, const LoadMap& original, const Map& map) {
    MapProblems problems;
    const int count = static_cast<int>(original.listObjectTmp.size());
    bool finish = false;
    for (std::size_t k = 0; k < map.listObject.size(); ++k) {
        const int id = map.listObject[k].id;
        // Ids count from 1, so id 1 is entry 0 of the template list. The range tests come first to
        // keep the index valid, and an empty entry counts as missing too.
        if (id < 1 || id > count || !original.listObjectTmp[static_cast<std::size_t>(id - 1)]) {
            problems.lines.push_back("object " + std::to_string(k) + " names template " + std::to_string(id) +
                                     ", which the list of " + std::to_string(count) + " templates does not hold");
            continue;
        }
        if (original.listObjectTmp[static_cast<std::size_t>(id - 1)]->gameObject()->CompareTag("FinishLine")) finish = true;
    }
    if (!finish) problems.lines.push_back("no finish line");

    // Laid out and woken, but not started: every obstacle stands where the map put it.
    auto* loader = world.Instantiate(*original.gameObject())->GetComponent<LoadMap>();
    // Disabled before the world steps, so the loader's own start can't pick another map.
    loader->SetEnabled(false);
    auto single = std::make_shared<Map>(map);
    // The list holds just this map, which is why ID is 0 whatever the map's place in the shipped
    // list.
    loader->listDataMap = {single};
    loader->ID = 0;
    loader->LoadDataMap();
    engine::Transform* container = loader->ObjectMap ? loader->ObjectMap->transform() : nullptr;
    std::vector<std::pair<Box, engine::GameObject*>> solids;
    std::vector<std::pair<Box, engine::GameObject*>> pickups;
    for (engine::BoxCollider* collider : world.FindObjectsOfType<engine::BoxCollider>()) {
        engine::GameObject& object = *collider->gameObject();
        if (object.CompareTag("Coin") || object.CompareTag("Key")) {
            pickups.emplace_back(WorldBox(*collider), &object);
        } else if (object.CompareTag("Enemy") || object.CompareTag("Enemy2")) {
            solids.emplace_back(WorldBox(*collider), &object);
        }
    }
    for (const auto& [box, pickup] : pickups) {
        for (const auto& [obstacle, part] : solids) {
            if (!Overlap(box, obstacle)) continue;
            problems.lines.push_back(pickup->tag() + " at " + Where(pickup->transform()->position()) + " lies inside " +
                                     PlacedRoot(*part, container)->name);
            // One line per pickup is enough, even when several obstacles cover it.
            break;
        }
    }
    // Comes last, as the lists above hold raw pointers to laid-out objects that the messages read.
    engine::DestroyImmediate(loader->gameObject());
    return problems;
}

}  // namespace level_tool
