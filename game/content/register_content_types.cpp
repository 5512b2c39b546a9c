#include "game/content/register_content_types.h"

#include "engine/core/world.h"
#include "engine/serialize/type_builder.h"
#include "game/content/load_map.h"
#include "game/content/movers/register_mover_types.h"
#include "game/content/rotators/register_rotator_types.h"
#include "game/content/sequencers/register_sequencer_types.h"
#include "game/content/traps/register_trap_types.h"

void RegisterContentTypes(engine::TypeRegistry& registry) {
    RegisterMoverTypes(registry);
    RegisterRotatorTypes(registry);
    RegisterSequencerTypes(registry);
    RegisterTrapTypes(registry);
    registry.Register<ObjectID>("ObjectID").Field("ID", &ObjectID::ID);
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
    registry.Register<LoadMap>("LoadMap")
        .Field("ID", &LoadMap::ID)
        .Field("listObjectTmp", &LoadMap::listObjectTmp)
        .Field("ObjectMap", &LoadMap::ObjectMap)
        .Field("listDataMap", &LoadMap::listDataMap)
        .Field("listDataMapBonus", &LoadMap::listDataMapBonus)
        .Method("LoadDataMap", static_cast<void (LoadMap::*)()>(&LoadMap::LoadDataMap));
    // The track and the fight values must be in place before the level
    // controller and the theme read them in their own Start.
    engine::World::SetExecutionOrder<LoadMap>(-100);
}
