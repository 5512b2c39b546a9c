#include "tools/level_tool/map_checker.h"

#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/content/load_map.h"

namespace level_tool {

namespace {

struct Box {
    engine::Vector3 min;
    engine::Vector3 max;
};

Box WorldBox(const engine::BoxCollider& collider) {
    const engine::Transform& t = *collider.transform();
    const engine::Vector3 half = glm::abs(collider.size * t.lossyScale()) * 0.5f;
    const engine::Vector3 centre = t.TransformPoint(collider.center);
    const glm::mat3 turn = glm::mat3_cast(t.rotation());
    engine::Vector3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(turn[axis]) * half[axis];
    return {centre - extent, centre + extent};
}

bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y && a.min.z < b.max.z &&
           b.min.z < a.max.z;
}

std::string Where(const engine::Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.z));
    return text;
}

// The placed object a collider belongs to: the child of the map's container it hangs under.
engine::GameObject* PlacedRoot(engine::GameObject& part, engine::Transform* container) {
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
    loader->SetEnabled(false);
    auto single = std::make_shared<Map>(map);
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
            break;
        }
    }
    engine::DestroyImmediate(loader->gameObject());
    return problems;
}

}  // namespace level_tool
