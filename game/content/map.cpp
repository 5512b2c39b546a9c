/*
 * Turns laid-out objects into the id, position and rotation records a map stores, and registers
 * those records and the map with the type registry by field name.
 */
#include "game/content/map.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/serialize/type_builder.h"

void Map::InitDataMap(int id, int healDefValue, int numEnemyValue, const std::vector<engine::Ref<ObjectID>>& listTrap,
                      bool bonusLevel) {
    ID = id;
    healDef = healDefValue;
    numEnemy = numEnemyValue;
    isBonusLevel = bonusLevel;
    for (const auto& trap : listTrap) {
        // Empty references are skipped, so listObject can grow by fewer entries than listTrap has.
        if (!trap) continue;
        const engine::Transform& t = *trap->transform();
        listObject.push_back(ObjectInfo{trap->ID, t.position(), t.localEulerAngles()});
    }
}

void RegisterMapTypes(engine::TypeRegistry& registry) {
    // ObjectInfo is registered ahead of Map, whose listObject field is a vector of it.
    registry.Register<ObjectInfo>("ObjectInfo")
        .Field("id", &ObjectInfo::id)
        .Field("position", &ObjectInfo::position)
        .Field("rotation", &ObjectInfo::rotation);
    registry.Register<Map>("Map")
        .Field("ID", &Map::ID)
        .Field("isBonusLevel", &Map::isBonusLevel)
        .Field("healDef", &Map::healDef)
        .Field("numEnemy", &Map::numEnemy)
        .Field("listObject", &Map::listObject);
}
