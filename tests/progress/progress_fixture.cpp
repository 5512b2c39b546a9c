/*
 * Gives the progress tests a level scene loaded twice, so that what a test writes through GameData
 * between the two loads is what the second start reads.
 */
#include "tests/progress/progress_fixture.h"

#include <gtest/gtest.h>

#include "app/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"

ProgressFixture::ProgressFixture() {
    engine::PlayerPrefs::Close();
    varnok::RegisterScenes(world);
}

ProgressFixture::~ProgressFixture() { engine::PlayerPrefs::Close(); }

void ProgressFixture::Load(const std::function<void(GameData&)>& store) {
    world.LoadSceneImmediate(1);
    Step();
    // data() dereferences GameData::instance, so the callback can run only after the first load
    // has started the scene.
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
