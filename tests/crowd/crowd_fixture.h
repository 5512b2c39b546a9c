#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/crowd/movement.h"
#include "store/game_data.h"
#include "game/level/level_detail.h"
#include "store/time_play.h"
#include "tests/support/test_world.h"

// A level scene reduced to what the crowd needs: the store, the run
// counters, the level controller with its panels, and the leader from the
// shipped "Player" template on an empty track.
class CrowdFixture : public testing_support::TestWorld {
protected:
    CrowdFixture();
    ~CrowdFixture() override;

    // Builds the scene and runs its first frame.
    void BuildLevel();
    // A copy of a shipped template, placed in the world.
    engine::GameObject* Place(const std::string& templateName, const engine::Vector3& position);
    GameData& data() { return *GameData::instance; }
    LevelDetail& level() { return *LevelDetail::instance; }
    Movement& leader() { return *leader_; }
    engine::Animator* LeaderAnimator() { return leader_->animator.get(); }

    engine::Ref<Movement> leader_;
    engine::Ref<engine::GameObject> retryUi;
    engine::Ref<engine::GameObject> inGameUi;
    engine::Ref<engine::GameObject> shopUi;
};
