/*
 * Loads the scene at kLevelSceneIndex as soon as the component starts.
 */
#include "game/level/start_scene.h"

#include "engine/core/world.h"
#include "store/scene_index.h"

void StartScene::Start() { engine::SceneManager::LoadScene(kLevelSceneIndex); }
