#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "game/battle/defender.h"
#include "game/battle/enemy.h"
#include "game/crowd/movement.h"
#include "game/level/level_detail.h"
#include "tests/support/test_world.h"

// The shipped level scene on a fresh store, with helpers to give the leader
// a crowd and to start the castle fight.
class CastleFixture : public testing_support::TestWorld {
protected:
    CastleFixture();
    ~CastleFixture() override;

    // Loads the level scene, runs its first frame and clears the track of obstacles.
    void LoadLevel();
    // `count` figures from the shipped template, joined to the leader's crowd.
    std::vector<engine::GameObject*> AddMembers(int count);
    // Spawns the boss (and the guards) with the given fight values.
    Defender& SpawnBoss(int healDef, int numEnemy);
    std::vector<Enemy*> Guards() const;

    LevelDetail& level() { return *LevelDetail::instance; }
    Movement& leader() { return *LevelDetail::instance->Player; }
};
