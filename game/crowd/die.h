#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class Movement;

// What happens to a crowd figure, the leader included, when something
// reaches it: an obstacle ("Enemy", "Enemy2") kills it, a key is picked up,
// and the finish line starts the end of the level (the castle fight, or the
// victory itself on a bonus level). In the castle fight it takes `heal`
// hits and deals `dame` to the boss.
class Die : public engine::Component {
public:
    static constexpr int kMaxKeys = 3;
    static constexpr float kObstacleFade = 0.02f;
    static constexpr float kCastleFade = 0.1f;
    static constexpr float kGatherWalk = 2.0f;
    static constexpr float kCombatY = -2.55f;

    bool isMainPlayer = false;
    engine::Ref<engine::GameObject> playerDieEffect;
    engine::Ref<Movement> mainPlayer;
    int dame = 1;
    int heal = 1;
    // Where the guards meet this figure.
    engine::Vector3 posAttack{0.0f};

    void Start() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // One hit in the castle fight; the last one kills.
    void Death();

private:
    void LeaveCrowdList();
    void PickKey(engine::GameObject& key);
    void CrossBonusFinish(engine::GameObject& line);
    void CrossFinish(engine::GameObject& line);
    void LeaveTrackFor(engine::GameObject& line);
};
