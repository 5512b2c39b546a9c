/*
 * Loads the scene at kLevelSceneIndex as soon as it starts.
 */
#include "game/level/start_scene.h"

#include "engine/core/world.h"
#include "game/store/scene_index.h"

void StartScene::Start() { engine::SceneManager::LoadScene(kLevelSceneIndex); }
