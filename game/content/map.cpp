#include "game/content/map.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void Map::InitDataMap(int id, int healDefValue, int numEnemyValue, const std::vector<engine::Ref<ObjectID>>& listTrap,
                      bool bonusLevel) {
    ID = id;
    healDef = healDefValue;
    numEnemy = numEnemyValue;
    isBonusLevel = bonusLevel;
    for (const auto& trap : listTrap) {
        if (!trap) continue;
        const engine::Transform& t = *trap->transform();
        listObject.push_back(ObjectInfo{trap->ID, t.position(), t.localEulerAngles()});
    }
}
