#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/battle/castle_fight.h"

class Defender;
class Movement;
class RandomPosition;

// The castle assault of an ordinary level, up to the fight with the boss:
// the boss and his guards come out, the crowd gathers and storms the boss in
// two waves 4.5 s apart, and each guard trades himself for one hit. Holds the
// level controller's castle fields (the scene's and the map's) and runs the
// assault on the controller's own timers; the controller derives from it and
// says how the fight ends (`FightOver`).
class CastleAssault : public engine::Component, public CastleFight {
public:
    // The map's fight values; the map loader sets them before the controller starts.
    int idLV = 0;
    int healDef = 0;
    int numEnemy = 0;
    engine::Ref<engine::GameObject> defTemplate;
    // Where the first wave gathers when there are guards, and where the boss stands.
    engine::Ref<engine::GameObject> posMove;
    engine::Ref<engine::GameObject> posSpawnBoss;
    // Parent of everything in the castle fight: the figures that crossed the
    // finish line, the boss and the guards.
    engine::Ref<engine::Transform> combatTransform;
    // The crowd leader.
    engine::Ref<Movement> Player;
    engine::Ref<engine::GameObject> tower;
    // The castle phase has begun: the leader ignores play, stop and steering from then on.
    bool isSpawnDeffender = false;
    engine::Ref<RandomPosition> posRandom;
    engine::Ref<RandomPosition> posRandomEnemy;
    engine::Ref<engine::GameObject> enemyTemp;
    engine::Ref<Defender> deffender;
    // The guards still standing.
    std::vector<engine::Ref<engine::GameObject>> listEnemy;
    // The castle door of the town in use; the theme hands it over when the level starts.
    engine::Ref<engine::GameObject> door;
    // The second wave has been scheduled.
    bool turn2 = false;

    // The crowd that fights and celebrates. Once the castle phase begins it
    // is the leader's own crowd list, one list shared by all who change it.
    std::vector<engine::Ref<engine::GameObject>>& listPlayer();
    // Empties the list held so far and makes listPlayer the leader's list.
    void UseLeadersList();

    // Keeps the map's boss health and guard count within what a fight can hold.
    void ClampFightValues();
    // A point of the area the crowd gathers in after the finish line.
    engine::Vector3 RandomGatheringPoint();
    // The boss and the guards come out; a castle without a boss to fight is lost at once.
    void SpawnDeffender();
    // Guard `id` takes the figure after the first, then the next; guards beyond the crowd take the first.
    void SetupAttackTarget(int id, engine::GameObject* enemy);
    // Sends the whole crowd to the area in front of `pos`; the guards attack.
    void MovePlayer(engine::GameObject* pos, int time);
    // `num` points round `posCenter`: up to 3 to either side, up to 2 in front, at the fight's ground height.
    std::vector<engine::Vector3> RandomInArea(int num, engine::GameObject* posCenter) const;
    // A figure walks to `pos` facing the boss, then is ready to fight.
    void DoMove(engine::GameObject* obj, const engine::Vector3& pos, int time);
    void MoveToPos(engine::GameObject* obj, const engine::Vector3& pos, std::function<void()> onDone);
    // The second wave: the whole crowd to the boss.
    void AttackTurn2();

    int BossHealth() const override { return healDef; }
    engine::GameObject* BossSpot() const override { return posMove.get(); }
    std::vector<engine::Ref<engine::GameObject>>& Crowd() override { return listPlayer(); }
    std::vector<engine::Ref<engine::GameObject>>& Guards() override { return listEnemy; }

private:
    bool leadersList_ = false;
    std::vector<engine::Ref<engine::GameObject>> ownList_;
};
