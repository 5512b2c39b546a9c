/*
 * Registers the boot and level scenes as functions that build them in code: each creates one
 * object with one component, StartScene or GameData, in the world it is given, and captures
 * nothing from the registering call.
 */
#include "app/varnok/scenes.h"

#include "engine/core/world.h"
#include "game/level/game_data.h"
#include "game/level/start_scene.h"

namespace varnok {

void RegisterScenes(engine::World& world) {
    world.RegisterScene(kBootSceneIndex, {"boot", [](engine::World& w) {
                                              w.CreateGameObject("StartScene")->AddComponent<StartScene>();
                                          }});
    world.RegisterScene(kLevelSceneIndex, {"level", [](engine::World& w) {
                                               w.CreateGameObject("GameData")->AddComponent<GameData>();
                                           }});
}

}  // namespace varnok
