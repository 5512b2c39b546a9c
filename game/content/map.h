#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/content/object_id.h"
#include "game/content/object_info.h"

// One level's track: the objects to place and the castle fight's numbers.
struct Map {
    int ID = 0;
    bool isBonusLevel = false;
    int healDef = 0;
    int numEnemy = 0;
    std::vector<ObjectInfo> listObject;

    // Records laid-out template copies after whatever the map already holds.
    // Rotations are taken relative to the parent, positions in the world.
    void InitDataMap(int id, int healDefValue, int numEnemyValue, const std::vector<engine::Ref<ObjectID>>& listTrap,
                     bool bonusLevel);
};

namespace engine {
class TypeRegistry;
}

// Map and ObjectInfo as map files name them.
void RegisterMapTypes(engine::TypeRegistry& registry);
