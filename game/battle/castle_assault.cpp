/*
 * Runs the castle phase from the boss's entrance to the second wave. SpawnDeffender switches the
 * crowd to the leader's list, places the boss and walks the guards out of the gate, each with a
 * target picked from that list. MovePlayer then scatters the figures round a marker and orders the
 * guards to attack; its first call also schedules AttackTurn2, which sends the survivors on to the
 * boss through MovePlayer again. Walks and strikes run in tween callbacks, which hold Refs and
 * test them because a figure can fall on the way.
 */
#include "game/battle/castle_assault.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/battle/defender.h"
#include "game/battle/enemy.h"
#include "game/battle/random_position.h"
#include "game/crowd/die.h"
#include "game/crowd/movement.h"
#include "game/crowd/team_animation.h"

namespace {

constexpr float kBossY = -2.45f;
constexpr float kBossScale = 2.5f;
constexpr float kBossGrow = 0.1f;
constexpr float kDoorOpensAfter = 2.5f;
constexpr float kDoorOpening = 0.8f;
// Must stay shorter than kSecondWave: the first walk ends at 3 s, 1.5 s before the second wave, so
// its arrival step does not freeze a figure that has set out again.
constexpr float kWalkToFight = 3.0f;
constexpr float kSecondWave = 4.5f;
constexpr float kFightY = -2.55f;
constexpr float kSpreadX = 3.0f;
constexpr float kSpreadFront = 2.0f;
constexpr int kMaxFightValue = 1000;

void Constrain(engine::GameObject& figure, engine::RigidbodyConstraints constraints) {
    if (auto* body = figure.GetComponent<engine::Rigidbody>()) body->constraints = constraints;
}

// Turns a figure upright towards the boss.
void Face(engine::Transform& figure, const engine::Ref<Defender>& boss) {
    if (!boss) return;
    engine::Vector3 target = boss->transform()->position();
    // Taking the figure's own height keeps it from tilting; the length test below skips a figure
    // standing on the target, where there is no direction to look in.
    target.y = figure.position().y;
    if (glm::length(target - figure.position()) > 1e-4f) figure.LookAt(target);
}

}  // namespace

std::vector<engine::Ref<engine::GameObject>>& CastleAssault::listPlayer() {
    // Without a leader this falls back to the own list even after the switch. The result is a
    // reference, so callers that change it change the crowd itself.
    if (leadersList_ && Player) return Player->listAddPlayer;
    return ownList_;
}

void CastleAssault::UseLeadersList() {
    ownList_.clear();
    leadersList_ = true;
}

void CastleAssault::ClampFightValues() {
    // Boss health 1500 with -2 guards becomes 1000 and 0. Values already in range return without a
    // warning.
    const int heal = std::clamp(healDef, 0, kMaxFightValue);
    const int guards = std::clamp(numEnemy, 0, kMaxFightValue);
    if (heal == healDef && guards == numEnemy) return;
    engine::Log::Warning("LevelDetail: map " + std::to_string(idLV) + " asks for boss health " +
                         std::to_string(healDef) + " and " + std::to_string(numEnemy) + " guards; using " +
                         std::to_string(heal) + " and " + std::to_string(guards));
    healDef = heal;
    numEnemy = guards;
}

engine::Vector3 CastleAssault::RandomGatheringPoint() {
    if (posRandom) return posRandom->RandomInArea();
    return combatTransform ? combatTransform->position() : transform()->position();
}

void CastleAssault::SpawnDeffender() {
    // Comes before the guards are made, because SetupAttackTarget picks their targets from
    // listPlayer.
    UseLeadersList();
    if (!defTemplate || !posSpawnBoss) {
        engine::Log::Error("LevelDetail: no boss template or boss place; the castle cannot be fought");
        FightOver(false);
        return;
    }
    engine::GameObject* boss = engine::Instantiate(*defTemplate, combatTransform.get());
    const engine::Vector3 spot = posSpawnBoss->transform()->position();
    // The marker gives only x and z; the height is fixed by kBossY.
    boss->transform()->SetPosition({spot.x, kBossY, spot.z});
    engine::Tween::Scale(*boss->transform(), engine::Vector3(kBossScale), kBossGrow);
    deffender = boss->GetComponent<Defender>();
    // Decides the boss's way of fighting: 1 throws bombs, 0 calls down fire, and any other value
    // leaves both flags false, so he strikes by hand.
    const int r = engine::Random::Range(0, 3);
    if (deffender) {
        deffender->bomMan = r == 1;
        deffender->lightMan = r == 0;
    }
    // A level without guards ends here, so the door is not opened by this method either.
    if (numEnemy == 0) return;
    if (!enemyTemp || !tower || !posRandomEnemy) {
        engine::Log::Error("LevelDetail: no guard template, tower or guard area; the boss fights alone");
        return;
    }
    const engine::Vector3 gate = tower->transform()->position();
    for (int id = 0; id < numEnemy; ++id) {
        engine::GameObject* guard = engine::Instantiate(*enemyTemp, combatTransform.get());
        guard->transform()->SetPosition({gate.x, Enemy::kStandY, gate.z});
        if (auto* animator = guard->GetComponentInChildren<engine::Animator>()) animator->SetInteger("Character", 1);
        const engine::Vector3 q = posRandomEnemy->RandomInArea();
        SetupAttackTarget(id, guard);
        MoveToPos(guard, {q.x, Enemy::kStandY, q.z}, {});
        listEnemy.emplace_back(guard);
    }
    // The callback holds its own Ref to the door, so it needs nothing from the controller when it
    // runs 2.5 s later.
    engine::Ref<engine::GameObject> castleDoor = door;
    engine::Tween::DelayedCall(*this, kDoorOpensAfter, [castleDoor] {
        if (castleDoor) engine::Tween::Scale(*castleDoor->transform(), engine::Vector3(1.0f), kDoorOpening);
    });
}

void CastleAssault::SetupAttackTarget(int id, engine::GameObject* enemy) {
    auto* guard = enemy ? enemy->GetComponent<Enemy>() : nullptr;
    if (!guard) return;
    const auto& crowd = listPlayer();
    const int n = static_cast<int>(crowd.size());
    if (n == 0) {
        guard->player.reset();
        return;
    }
    // With a crowd of three, guard 0 takes crowd[1], guard 1 takes crowd[2], and guard 2 and later
    // ones take crowd[0].
    guard->player = id < n - 1 ? crowd[static_cast<std::size_t>(id + 1)] : crowd[0];
}

void CastleAssault::MoveToPos(engine::GameObject* obj, const engine::Vector3& pos, std::function<void()> onDone) {
    if (!obj) return;
    auto move = engine::Tween::Move(*obj->transform(), pos, kWalkToFight).SetEase(engine::Ease::Linear);
    // Guards pass an empty function, and calling an empty std::function throws, so it is attached
    // only when set.
    if (onDone) move.OnComplete(std::move(onDone));
}

std::vector<engine::Vector3> CastleAssault::RandomInArea(int num, engine::GameObject* posCenter) const {
    std::vector<engine::Vector3> points;
    // A null centre gives no points, so MovePlayer then moves nobody but still orders the guards
    // to attack.
    if (num <= 0 || !posCenter) return points;
    const engine::Vector3 c = posCenter->transform()->position();
    points.reserve(static_cast<std::size_t>(num));
    for (int i = 0; i < num; ++i) {
        const float u = engine::Random::Range(-kSpreadX, kSpreadX);
        const float v = engine::Random::Range(-kSpreadFront, 0.0f);
        points.push_back({c.x + u, kFightY, c.z + v});
    }
    return points;
}

void CastleAssault::MovePlayer(engine::GameObject* pos, int time) {
    if (Player) {
        // A copy: the walk does not change the list, but a figure may fall while it is walked.
        const std::vector<engine::Ref<engine::GameObject>> crowd = Player->listAddPlayer;
        const int size = static_cast<int>(crowd.size());
        const std::vector<engine::Vector3> points = RandomInArea(size, pos);
        // Points go out from the back of the crowd: of four figures, crowd[3] gets points[0].
        // Counting by points also covers the empty result for a null `pos`.
        for (int j = 0; j < static_cast<int>(points.size()); ++j) {
            const engine::Ref<engine::GameObject>& figure = crowd[static_cast<std::size_t>(size - 1 - j)];
            if (!figure) continue;
            if (auto* die = figure->GetComponent<Die>()) die->posAttack = points[static_cast<std::size_t>(j)];
            DoMove(figure.get(), points[static_cast<std::size_t>(j)], time);
        }
    }
    const std::vector<engine::Ref<engine::GameObject>> guards = listEnemy;
    for (const auto& guard : guards) {
        if (auto* enemy = guard ? guard->GetComponent<Enemy>() : nullptr) enemy->Attack();
    }
    // AttackTurn2 comes back through this method; turn2 is set by then, so no third wave is
    // scheduled.
    if (!turn2) Invoke("AttackTurn2", kSecondWave, [this] { AttackTurn2(); });
    turn2 = true;
}

void CastleAssault::DoMove(engine::GameObject* obj, const engine::Vector3& pos, int /*time*/) {
    if (!obj) return;
    // A figure that never crossed the line still hangs under the leader; it
    // walks on its own from here, or the leader's walk would carry it off its point.
    if (combatTransform && obj->transform()->parent() != combatTransform.get()) {
        obj->transform()->SetParent(combatTransform.get(), true);
    }
    // Free to slide along x and z during the walk only; arrival freezes the body completely.
    Constrain(*obj, engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY);
    Face(*obj->transform(), deffender);
    engine::Ref<engine::GameObject> figure(obj);
    engine::Ref<CastleAssault> self(this);
    engine::Tween::Move(*obj->transform(), pos, kWalkToFight)
        .OnUpdate([figure, self] {
            if (figure && self) Face(*figure->transform(), self->deffender);
        })
        .OnComplete([figure] {
            if (!figure) return;
            // The collider comes on at arrival so that the boss's trigger can notice the figure
            // and start a fight with it.
            if (auto* box = figure->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
            const int k = engine::Random::Range(0, 100) & 1;
            if (engine::Animator* animator = FigureAnimator(*figure)) animator->SetTrigger("Attack" + std::to_string(k));
            Constrain(*figure, engine::RigidbodyConstraints::FreezeAll);
        });
}

void CastleAssault::AttackTurn2() {
    const std::vector<engine::Ref<engine::GameObject>> crowd = listPlayer();
    for (const auto& figure : crowd) {
        if (!figure) continue;
        if (engine::Animator* animator = FigureAnimator(*figure)) animator->SetTrigger("BackRun");
        // Off for the walk to the boss; DoMove turns it on again when the figure arrives.
        if (auto* box = figure->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    }
    MovePlayer(posSpawnBoss.get(), 1);
}
