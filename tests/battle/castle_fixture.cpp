/*
 * Prepares the shipped level for the castle tests: registers the scenes, loads the level, fills
 * the leader's crowd and starts the fight with chosen values. The preferences are closed on both
 * sides of a test, so no open store carries over. AddMembers and SpawnBoss reach the leader
 * through the level's static instance, so LoadLevel has to run first.
 */
#include "tests/battle/castle_fixture.h"

#include <string>

#include "app/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/battle/enemy.h"

CastleFixture::CastleFixture() {
    engine::PlayerPrefs::Close();
    varnok::RegisterScenes(world);
}

CastleFixture::~CastleFixture() { engine::PlayerPrefs::Close(); }

void CastleFixture::LoadLevel() {
    world.LoadSceneImmediate(1);
    Step();
    // The fight is tried on the track's own square; figures carried there in
    // one go would sweep through every obstacle and group on the way.
    for (const char* tag : {"Enemy", "Enemy2", "Player", "Coin", "Key"}) {
        for (engine::GameObject* obstacle : world.FindGameObjectsWithTag(tag)) obstacle->SetActive(false);
    }
}

std::vector<engine::GameObject*> CastleFixture::AddMembers(int count) {
    std::vector<engine::GameObject*> members;
    engine::GameObject* figure = world.LoadTemplate("Figure");
    for (int i = 0; i < count; ++i) {
        engine::GameObject* member = world.Instantiate(*figure, leader().transform());
        member->name = "Member" + std::to_string(i);
        member->SetTag("IndividualPlayer");
        // Rows of three, 0.7 apart, starting 1 behind the leader. For i = 4 the column is 4 % 3 -
        // 1 = 0 and the row 4 / 3 = 1, which gives x 0 and z -1.7.
        member->transform()->SetLocalPosition({0.7f * static_cast<float>(i % 3 - 1), 0.0f, -1.0f - 0.7f * static_cast<float>(i / 3)});
        leader().listAddPlayer.emplace_back(member);
        members.push_back(member);
    }
    Step();
    return members;
}

Defender& CastleFixture::SpawnBoss(int healDef, int numEnemy) {
    // Both values go in before the spawn, which works from them.
    level().healDef = healDef;
    level().numEnemy = numEnemy;
    level().SpawnDeffender();
    level().isSpawnDeffender = true;
    Step();
    return *level().deffender;
}

std::vector<Enemy*> CastleFixture::Guards() const { return world.FindObjectsOfType<Enemy>(); }
