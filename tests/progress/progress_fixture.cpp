#include "tests/progress/progress_fixture.h"

#include <gtest/gtest.h>

#include "app/scenes/scenes.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/type_registry.h"
#include "engine/prefs/player_prefs.h"

ProgressFixture::ProgressFixture() {
    engine::PlayerPrefs::Close();
    varnok::RegisterScenes(world);
    // Clip events reach components through the reflection registry, as in the game.
    engine::Animator::SetClipEventHandler([this](engine::GameObject& object, const std::string& method) {
        const engine::TypeRegistry* registry = world.GetSystem<engine::DataSystem>().registry();
        return registry ? registry->CallOnObject(object, method) : 0;
    });
}

ProgressFixture::~ProgressFixture() {
    engine::Animator::SetClipEventHandler(nullptr);
    engine::PlayerPrefs::Close();
}

void ProgressFixture::Load(const std::function<void(GameData&)>& store) {
    world.LoadSceneImmediate(1);
    Step();
    if (store) store(data());
    world.LoadSceneImmediate(1);
    Step();
}

engine::GameObject* ProgressFixture::At(const std::string& path) {
    engine::GameObject* object = world.Find(path, true);
    EXPECT_NE(object, nullptr) << path;
    return object;
}

bool ProgressFixture::Enabled(const engine::GameObject& object) {
    const auto* button = object.GetComponent<engine::Button>();
    return button && button->interactable;
}
