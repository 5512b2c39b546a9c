#include "tools/level_tool/autopilot.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>

#include "app/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "tools/level_tool/collider_box.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "game/battle/defender.h"
#include "game/content/load_map.h"
#include "game/crowd/control_move.h"
#include "game/crowd/movement.h"
#include "game/level/level_detail.h"

namespace level_tool {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Longest run allowed, in seconds of game time: the longest track takes about 75 s.
constexpr float kTimeLimit = 150.0f;
// Longest castle fight allowed, in seconds of game time after the finish line.
constexpr float kFightLimit = 90.0f;
// The stored level whose normal map the tool swaps for the one to drive, and
// the one that draws a bonus map.
constexpr int kNormalLevel = 1;
constexpr int kBonusLevel = 5;
// Figures are about 1.8 tall; the leader is 0.7 wide.
constexpr float kFigureTop = 1.9f;
constexpr float kHalfWidth = 0.55f;
constexpr float kLookAhead = 7.0f;
constexpr float kLane = 3.2f;
constexpr float kLateralStep = 0.18f;  // sideways units the finger asks for each frame
// A hold lasts until this far past the spot where a run died; a run that
// gets this far past it has cleared the obstacle (obstacles in a row stand
// at least 8 units apart).
constexpr float kHoldPast = 3.0f;
constexpr float kClearPast = 4.0f;

// The killing parts and the groups to recruit that stand ahead of `at`.
struct View {
    std::vector<Box> killers;
    std::vector<engine::Vector3> groups;
};

View Look(engine::World& world, const engine::Vector3& at) {
    View view;
    for (engine::BoxCollider* collider : world.FindObjectsOfType<engine::BoxCollider>()) {
        if (!collider->enabled()) continue;
        const engine::GameObject& object = *collider->gameObject();
        if (object.CompareTag("Enemy") || object.CompareTag("Enemy2")) {
            const Box box = WorldBox(*collider);
            if (box.max.z > at.z - 1.0f && box.min.z < at.z + kLookAhead && box.min.y < kFigureTop &&
                box.max.y > 0.0f) {
                view.killers.push_back(box);
            }
        } else if (object.CompareTag("Player")) {
            const engine::Vector3 p = object.transform()->position();
            if (p.z > at.z && p.z < at.z + 12.0f) view.groups.push_back(p);
        }
    }
    return view;
}

// How bad heading for lateral spot `x` is from where the leader stands.
float Danger(const View& view, const engine::Vector3& at, float x) {
    float danger = 0.0f;
    for (const Box& box : view.killers) {
        const float dz = std::max(0.0f, box.min.z - at.z);
        // Close by, the whole sideways sweep from here to x must be clear.
        const float from = dz < 2.5f ? std::min(at.x, x) : x;
        const float to = dz < 2.5f ? std::max(at.x, x) : x;
        if (box.max.x > from - kHalfWidth && box.min.x < to + kHalfWidth) danger += 10.0f / (1.0f + dz);
    }
    float score = danger * 10.0f + std::abs(x - at.x) * 0.3f + std::abs(x) * 0.05f;
    for (const engine::Vector3& g : view.groups) {
        if (std::abs(g.x - x) < 1.0f) score -= 0.6f;
    }
    return score;
}

// Keeps one finger on the screen and slides it so the steering carries the
// leader towards `target`; lifts and puts it down again near an edge.
class Finger {
public:
    explicit Finger(engine::InputSystem& input) : input_(input) {}

    void Steer(float leaderX, float target, float normalSpeed) {
        const float width = static_cast<float>(input_.screenWidth());
        const float pixels = std::clamp(target - leaderX, -kLateralStep, kLateralStep) * width / normalSpeed;
        if (!down_ || x_ + pixels < width * 0.05f || x_ + pixels > width * 0.95f) {
            if (down_) {
                input_.InjectTouch(kFinger, {x_, y_}, false);
                down_ = false;
                return;
            }
            x_ = width * 0.5f;
            input_.InjectTouch(kFinger, {x_, y_}, true);
            down_ = true;
            return;
        }
        x_ += pixels;
        input_.InjectTouch(kFinger, {x_, y_}, true);
    }

private:
    static constexpr int kFinger = 0;
    engine::InputSystem& input_;
    bool down_ = false;
    float x_ = 0.0f;
    float y_ = 300.0f;
};

// Lets the castle fight play out; the crowd is left to it, as a player's is.
FightResult PlayFight(engine::World& world, LevelDetail& level, int damage) {
    FightResult fight;
    fight.damage = damage;
    engine::Ref<LevelDetail> alive(&level);
    float clock = 0.0f;
    for (; clock < kFightLimit && alive; clock += kFrame) {
        if (Defender* boss = level.deffender.get()) {
            fight.bossHealth = boss->healStart();
            fight.bossLeft = boss->heal;
            if (boss->heal <= 0) {
                fight.won = true;
                break;
            }
        }
        if (level.retryUI && level.retryUI->activeSelf()) break;
        world.Step(kFrame);
    }
    fight.seconds = clock;
    return fight;
}

}  // namespace

RunResult Autopilot::Drive(const MapChoice& map, const std::vector<int>& damageLevels) {
    RunResult result;
    std::vector<Hold> holds;
    const int damage = map.bonus || damageLevels.empty() ? 0 : damageLevels.front();
    Attempt run = Run(map, holds, damage);
    int attempts = 1;
    while (!run.finished && run.died && attempts < maxAttempts_) {
        const engine::Vector3 death = run.at;
        if (verbose_) {
            std::fprintf(stderr, "  run %d ended at x %.2f z %.1f\n", attempts, static_cast<double>(death.x),
                         static_cast<double>(death.z));
        }
        // Lateral spots to hold over the stretch before the death, farthest from it first.
        std::vector<float> spots;
        for (float x = -kLane; x <= kLane + 1e-3f; x += 0.4f) spots.push_back(x);
        std::stable_sort(spots.begin(), spots.end(), [&](float a, float b) {
            return std::abs(a - death.x) > std::abs(b - death.x);
        });
        // A long hold first, to be in place early; then a short one, where an
        // obstacle just before asks for another spot of its own.
        bool past = false;
        for (const float lead : {9.0f, 4.0f}) {
            for (float x : spots) {
                if (past || std::abs(x - death.x) < 0.7f || attempts >= maxAttempts_) continue;
                std::vector<Hold> trial = holds;
                trial.push_back({death.z - lead, death.z + kHoldPast, x});
                Attempt tried = Run(map, trial, damage);
                ++attempts;
                // Past means clear of the whole obstacle, not only of the spot where the last run died.
                if (tried.finished || tried.at.z > death.z + kClearPast) {
                    holds = std::move(trial);
                    run = tried;
                    past = true;
                }
            }
        }
        if (!past) break;
    }
    result.attempts = attempts;
    result.finished = run.finished;
    result.crowd = run.crowd;
    result.length = run.at.z;
    result.seconds = run.seconds;
    if (run.finished && run.fought) {
        result.fights.push_back(run.fight);
        for (std::size_t k = 1; k < damageLevels.size(); ++k) {
            const Attempt again = Run(map, holds, damageLevels[k]);
            if (again.fought) result.fights.push_back(again.fight);
        }
    }
    return result;
}

Autopilot::Attempt Autopilot::Run(const MapChoice& map, const std::vector<Hold>& holds, int damage) {
    Attempt out;
    engine::PlayerPrefs::Close();
    engine::Random::InitState(seed_);
    engine::World world;
    varnok::RegisterScenes(world, dataDir_);
    // The map to drive takes the place of the one its stored level would play.
    engine::GameObject* loaderTemplate = world.LoadTemplate("MapLoader");
    auto* loader = loaderTemplate ? loaderTemplate->GetComponent<LoadMap>() : nullptr;
    const auto& list = loader ? (map.bonus ? loader->listDataMapBonus : loader->listDataMap)
                              : std::vector<engine::AssetPtr<Map>>{};
    if (!loader || map.index < 0 || map.index >= static_cast<int>(list.size())) return out;
    const engine::AssetPtr<Map> chosen = list[static_cast<std::size_t>(map.index)];
    if (map.bonus) {
        loader->listDataMapBonus = {chosen};
    } else {
        loader->listDataMap.assign(kNormalLevel + 1, chosen);
    }

    // The boot scene places the services and opens the level scene, whose
    // store writes its first-run values; then the level is set and opened again.
    world.LoadSceneImmediate(kBootSceneIndex);
    for (int i = 0; i < 120 && world.activeSceneIndex() != kLevelSceneIndex; ++i) world.Step(kFrame);
    engine::PlayerPrefs::SetInt("level", map.bonus ? kBonusLevel : kNormalLevel);
    if (damage > 0) {
        // As bought in the shop: the stat, its level and the next price go together.
        engine::PlayerPrefs::SetInt("damage", damage);
        engine::PlayerPrefs::SetInt("levelDamage", damage);
        engine::PlayerPrefs::SetInt("priceDamage", 100 + 200 * (damage - 1));
    }
    world.LoadSceneImmediate(kLevelSceneIndex);
    world.Step(kFrame);
    LevelDetail* level = LevelDetail::instance.get();
    Movement* leader = world.FindObjectOfType<Movement>();
    ControlMove* steering = world.FindObjectOfType<ControlMove>();
    if (!level || !leader || !steering) return out;
    if (level->panelDaily) {
        if (auto* canvas = level->panelDaily->GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    }
    leader->PlayGame();

    Finger finger(world.GetSystem<engine::InputSystem>());
    engine::Ref<Movement> alive(leader);
    float clock = 0.0f;
    while (clock < kTimeLimit) {
        if (!alive || !alive->movingToTarget) break;
        const engine::Vector3 at = alive->transform()->position();
        out.at = at;
        out.crowd = static_cast<int>(alive->listAddPlayer.size());
        if (level->isSpawnDeffender) {
            break;
        }
        float best = at.x;
        const auto hold = std::find_if(holds.rbegin(), holds.rend(),
                                       [&](const Hold& h) { return at.z >= h.z0 && at.z <= h.z1; });
        if (hold != holds.rend()) {
            best = hold->x;
        } else {
            const View view = Look(world, at);
            float bestScore = std::numeric_limits<float>::max();
            for (float x = -kLane; x <= kLane + 1e-3f; x += 0.4f) {
                const float score = Danger(view, at, x);
                if (score < bestScore) {
                    bestScore = score;
                    best = x;
                }
            }
        }
        finger.Steer(at.x, best, steering->normalSpeed);
        world.Step(kFrame);
        clock += kFrame;
        if (!LevelDetail::instance) break;
    }
    out.seconds = clock;
    out.died = LevelDetail::instance && !level->isSpawnDeffender && clock < kTimeLimit;
    // A leader alone stops on the finish line in the frame he crosses it.
    if (LevelDetail::instance && level->isSpawnDeffender) {
        out.finished = true;
        if (damage > 0) {
            out.fight = PlayFight(world, *level, damage);
            out.fought = true;
        }
    }
    return out;
}

}  // namespace level_tool
