#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "store/game_data.h"
#include "tests/support/test_world.h"

// The shipped level scene on a fresh in-memory store, loaded again after the
// store has been set up the way a test needs.
class ProgressFixture : public testing_support::TestWorld {
protected:
    ProgressFixture();
    ~ProgressFixture() override;

    // Loads the level scene once for the first-run values, runs `store` on
    // them, then loads the scene again and lets it start.
    void Load(const std::function<void(GameData&)>& store = {});

    GameData& data() { return *GameData::instance; }
    // A live object by scene path, active or not; fails the test when missing.
    engine::GameObject* At(const std::string& path);
    template <class T>
    T* At(const std::string& path) {
        engine::GameObject* object = At(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    static bool Enabled(const engine::GameObject& object);
};
