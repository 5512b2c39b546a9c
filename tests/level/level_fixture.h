#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "store/game_data.h"
#include "game/level/level_detail.h"
#include "store/time_play.h"
#include "tests/support/test_world.h"

// A level scene made in code: the store, the run counters and a controller
// with its panels and labels, on a fresh preferences store.
class LevelFixture : public testing_support::TestWorld {
protected:
    LevelFixture();
    ~LevelFixture() override;

    // Loads the level scene; `setUp` runs on the new controller before it starts.
    LevelDetail* Load(void (*setUp)(LevelDetail&) = nullptr);

    static std::string Label(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }

    void (*setUp_)(LevelDetail&) = nullptr;
};
