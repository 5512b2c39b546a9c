#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/crowd/coin_flight.h"

// The crowd leader: runs forward while the run is on, owns the crowd list,
// picks up coins, recruits the groups it touches and ends the run when it
// hits an obstacle. Recruited groups hang under it, so they run along.
class Movement : public engine::Component {
public:
    const int Speed = 10;
    bool movingToTarget = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> inGameUi;
    engine::Ref<engine::GameObject> retryUi;
    engine::Ref<engine::GameObject> nextUi;
    engine::Ref<engine::GameObject> upgradeUi;
    int bonusValue = 0;
    engine::Ref<engine::Text> bonusValueText;
    engine::Ref<engine::Image> imgFinger;
    engine::Ref<engine::GameObject> parCoin;
    // Shows each picked-up coin flying to the coin counter.
    engine::Ref<CoinFlight> coinFlight;
    bool hasKey = false;
    engine::Ref<engine::ParticleSystem> parUpShield;
    engine::Ref<engine::ParticleSystem> parUpSword;
    // Every figure that follows the leader; steering, deaths and the castle fight share it.
    std::vector<engine::Ref<engine::GameObject>> listAddPlayer;


    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

    void PlayGame();
    void Stop();
    void Win();
    // 1 after a damage upgrade, 2 after a heal upgrade.
    void Upgrate(int typeUp);
    void ShowRateLose();

private:
    bool CastleFightBegun() const;
    void SetCrowdRunning(int character);
    void Recruit(engine::GameObject& group);
    void PickCoin(engine::GameObject& coin);
    // The run is lost: the leader leaves the crowd and the retry panel shows.
    void LoseRun();
    void RemoveLeader();
};
