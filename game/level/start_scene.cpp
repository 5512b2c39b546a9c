#include "game/level/start_scene.h"

#include "engine/core/world.h"

void StartScene::Start() { engine::SceneManager::LoadScene(kLevelSceneIndex); }
