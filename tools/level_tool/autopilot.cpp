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
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/battle/defender.h"
#include "game/content/load_map.h"
#include "game/crowd/control_move.h"
#include "game/crowd/movement.h"
#include "game/level/level_detail.h"

namespace level_tool {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTapFinger = 1;
// Longest run allowed, in seconds of game time: the longest track takes about 75 s.
constexpr float kTimeLimit = 150.0f;
// Longest castle fight allowed, in seconds of game time after the finish line.
constexpr float kFightLimit = 180.0f;
// Seconds after the finish line when the crowd stands before the castle, its first wave sent.
constexpr float kShotAt = 6.0f;
// The stored level whose normal map the tool swaps for the one to drive, and
// the one that draws a bonus map.
constexpr int kNormalLevel = 1;
constexpr int kBonusLevel = 5;
// Figures are about 1.8 tall; the leader is 0.7 wide.
constexpr float kFigureTop = 1.9f;
constexpr float kHalfWidth = 0.55f;
constexpr float kLookAhead = 7.0f;
// What the whole crowd's way weighs beside the leader's (10).
constexpr float kCrowdCare = 8.0f;
constexpr float kGroupPull = 3.0f;
constexpr float kLane = 3.2f;
constexpr float kLateralStep = 0.18f;  // sideways units the finger asks for each frame
// A hold lasts until this far past the spot where a run died; a run that
// gets this far past it has cleared the obstacle (obstacles in a row stand
// at least 8 units apart).
constexpr float kHoldPast = 3.0f;
constexpr float kClearPast = 4.0f;

// The killing parts ahead of the crowd, the groups to recruit ahead of the
// leader, and where each figure of the crowd stands from the leader (the
// crowd hangs under the leader, so it moves sideways with him as one).
struct View {
    std::vector<Box> killers;
    std::vector<engine::Vector3> groups;
    std::vector<engine::Vector3> crowd;
};

View Look(engine::World& world, const Movement& leader) {
    View view;
    const engine::Vector3 at = leader.transform()->position();
    float front = at.z;
    for (const engine::Ref<engine::GameObject>& figure : leader.listAddPlayer) {
        if (!figure || !figure->activeInHierarchy() || figure.get() == leader.gameObject()) continue;
        const engine::Vector3 offset = figure->transform()->position() - at;
        view.crowd.push_back(offset);
        front = std::max(front, at.z + offset.z);
    }
    for (engine::BoxCollider* collider : world.FindObjectsOfType<engine::BoxCollider>()) {
        if (!collider->enabled()) continue;
        const engine::GameObject& object = *collider->gameObject();
        if (object.CompareTag("Enemy") || object.CompareTag("Enemy2")) {
            const Box box = WorldBox(*collider);
            if (box.max.z > at.z - 1.0f && box.min.z < front + kLookAhead && box.min.y < kFigureTop &&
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

// How close to the killing parts a figure standing at `from` comes when it
// heads for lateral spot `x`.
float Threat(const View& view, const engine::Vector3& from, float x) {
    float danger = 0.0f;
    for (const Box& box : view.killers) {
        if (box.max.z < from.z - 1.0f || box.min.z > from.z + kLookAhead) continue;
        const float dz = std::max(0.0f, box.min.z - from.z);
        // Close by, the whole sideways sweep from here to x must be clear.
        const float left = dz < 2.5f ? std::min(from.x, x) : x;
        const float right = dz < 2.5f ? std::max(from.x, x) : x;
        if (box.max.x > left - kHalfWidth && box.min.x < right + kHalfWidth) danger += 10.0f / (1.0f + dz);
    }
    return danger;
}

// How bad heading for lateral spot `x` is: the leader's way first, then the
// crowd's (all of it weighs a little less than the leader), then staying
// near the middle and reaching the groups ahead.
float Danger(const View& view, const engine::Vector3& at, float x) {
    float score = Threat(view, at, x) * 10.0f + std::abs(x - at.x) * 0.3f + std::abs(x) * 0.05f;
    const float perFigure = kCrowdCare / static_cast<float>(std::max<std::size_t>(1, view.crowd.size()));
    for (const engine::Vector3& offset : view.crowd) score += Threat(view, at + offset, x + offset.x) * perFigure;
    // A group met square on joins in line with the crowd, not out at its side.
    for (const engine::Vector3& g : view.groups) score -= kGroupPull * std::max(0.0f, 1.0f - std::abs(g.x - x) / 1.5f);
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

// Touches the Play button at its place on the screen and lets go, as a
// player's finger does; true once the leader runs.
bool TapPlay(engine::World& world, const Movement& leader) {
    engine::GameObject* play = world.Find("btnPlay");
    const auto* rect = play ? play->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    world.GetSystem<engine::UiSystem>().LayoutNow();
    const engine::UiRect bounds = rect->screenBounds();
    const engine::Vector2 centre = (bounds.min + bounds.max) * 0.5f;
    auto& input = world.GetSystem<engine::InputSystem>();
    input.InjectTouch(kTapFinger, centre, true);
    world.Step(kFrame);
    input.InjectTouch(kTapFinger, centre, false);
    world.Step(kFrame);
    return leader.movingToTarget;
}

// Draws the frame off-screen at 540 x 960 and saves it as a PNG.
void SaveShot(engine::World& world, const std::string& path) {
    auto& render = world.GetSystem<engine::RenderSystem>();
    if (!render.hasDevice() && !render.CreateOffscreen(540, 960)) return;
    render.Render();
    render.SaveScreenshot(path);
}

// Lets the castle fight play out; the crowd is left to it, as a player's is.
// With `shot`, the fight is drawn once the crowd has gathered at the castle.
FightResult PlayFight(engine::World& world, LevelDetail& level, int damage, const std::string& shot) {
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
                fight.crowdLeft = static_cast<int>(level.listPlayer().size());
                break;
            }
        }
        if (level.retryUI && level.retryUI->activeSelf()) break;
        if (!shot.empty() && clock < kShotAt && clock + kFrame >= kShotAt) SaveShot(world, shot);
        world.Step(kFrame);
    }
    fight.seconds = clock;
    return fight;
}

}  // namespace

RunResult Autopilot::Drive(const MapChoice& map, const std::vector<int>& damageLevels, const std::string& shot) {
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
    result.started = run.started;
    result.finished = run.finished;
    result.crowd = run.crowd;
    result.length = run.at.z;
    result.seconds = run.seconds;
    if (run.finished && run.fought && !shot.empty()) run = Run(map, holds, damage, shot);
    if (run.finished && run.fought) {
        result.fights.push_back(run.fight);
        for (std::size_t k = 1; k < damageLevels.size(); ++k) {
            const Attempt again = Run(map, holds, damageLevels[k]);
            if (again.fought) result.fights.push_back(again.fight);
        }
    }
    return result;
}

Autopilot::Attempt Autopilot::Run(const MapChoice& map, const std::vector<Hold>& holds, int damage,
                                   const std::string& shot) {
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
    out.started = TapPlay(world, *leader);
    if (!out.started) return out;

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
            const View view = Look(world, *alive);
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
            out.fight = PlayFight(world, *level, damage, shot);
            out.fought = true;
        }
    }
    return out;
}

}  // namespace level_tool
