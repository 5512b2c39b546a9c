/*
 * Enters the content types in the type registry, each under a name string with its fields and
 * callable methods. The movers, rotators, sequencers, traps and map types have their own
 * functions, called from here; the object number, map loader and theme types are described in
 * place. It also sets the start order of the two components whose Start depends on others: LoadMap
 * early, ThemeManager late.
 */
#include "game/content/register_content_types.h"

#include "engine/core/world.h"
#include "engine/serialize/type_builder.h"
#include "game/content/load_map.h"
#include "game/content/map.h"
#include "game/content/theme_manager.h"
#include "game/content/themed_road.h"
#include "engine/render/render_codecs.h"
#include "game/content/movers/register_mover_types.h"
#include "game/content/rotators/register_rotator_types.h"
#include "game/content/sequencers/register_sequencer_types.h"
#include "game/content/traps/register_trap_types.h"

void RegisterContentTypes(engine::TypeRegistry& registry) {
    RegisterMoverTypes(registry);
    RegisterRotatorTypes(registry);
    RegisterSequencerTypes(registry);
    RegisterTrapTypes(registry);
    // The name string and the member pointer are separate, so renaming a C++ member leaves the
    // registered name as it was.
    registry.Register<ObjectID>("ObjectID").Field("ID", &ObjectID::ID);
    RegisterMapTypes(registry);
    // LoadDataMap is overloaded, and the cast picks the version without arguments; a plain
    // &LoadMap::LoadDataMap would not tell the compiler which one to register.
    registry.Register<LoadMap>("LoadMap")
        .Field("ID", &LoadMap::ID)
        .Field("listObjectTmp", &LoadMap::listObjectTmp)
        .Field("ObjectMap", &LoadMap::ObjectMap)
        .Field("listDataMap", &LoadMap::listDataMap)
        .Field("listDataMapBonus", &LoadMap::listDataMapBonus)
        .Method("LoadDataMap", static_cast<void (LoadMap::*)()>(&LoadMap::LoadDataMap));
    // The field strings repeat the members' spelling exactly, fogDensyti included, so data that
    // refers to them has to use the same letters.
    registry.Register<ThemeInfo>("ThemeInfo")
        .Field("skyBox", &ThemeInfo::skyBox)
        .Field("fogColor", &ThemeInfo::fogColor)
        .Field("fogDensyti", &ThemeInfo::fogDensyti)
        .Field("matRoad", &ThemeInfo::matRoad)
        .Field("matGround", &ThemeInfo::matGround);
    registry.Register<ThemeData>("ThemeData").Field("theme", &ThemeData::theme);
    // SetTheme is registered as a method next to the fields, which makes it reachable by name
    // through the registry as well as from code.
    registry.Register<ThemeManager>("ThemeManager")
        .Field("themedata", &ThemeManager::themedata)
        .Field("roads", &ThemeManager::roads)
        .Field("towns", &ThemeManager::towns)
        .Field("gameData", &ThemeManager::gameData)
        .Field("chest", &ThemeManager::chest)
        .Field("grounds", &ThemeManager::grounds)
        .Method("SetTheme", &ThemeManager::SetTheme);
    registry.Register<ThemedRoad>("ThemedRoad").Field("road", &ThemedRoad::road).Field("ground", &ThemedRoad::ground);
    // After the level controller too, so the town the theme picks is the one left standing.
    engine::World::SetExecutionOrder<ThemeManager>(10);
    // The track and the fight values must be in place before the level
    // controller and the theme read them in their own Start.
    engine::World::SetExecutionOrder<LoadMap>(-100);
}
