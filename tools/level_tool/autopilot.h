#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace level_tool {

// Which shipped map to drive: a normal map by index, or a bonus map by index.
struct MapChoice {
    bool bonus = false;
    int index = 0;
};

// How the castle fight after the finish line ended, fought at one damage level.
struct FightResult {
    int damage = 1;
    bool won = false;
    // The boss's health when he came out and when the fight ended (0 when won).
    int bossHealth = 0;
    int bossLeft = 0;
    // Figures still fighting when the boss fell (0 when the castle was lost).
    int crowdLeft = 0;
    // Seconds of game time from the finish line to the end of the fight.
    float seconds = 0.0f;
};

struct RunResult {
    // Touching the Play button set the leader running.
    bool started = false;
    bool finished = false;
    // Figures in the crowd when the first of them crossed the finish line, the leader included.
    int crowd = 0;
    // How far the leader ran, in world units, and for how long, in seconds of game time.
    float length = 0.0f;
    float seconds = 0.0f;
    // Runs it took: each run that ended on an obstacle marks that spot for the next.
    int attempts = 0;
    // The castle fight of a normal map, once for each damage level asked for.
    std::vector<FightResult> fights;
};

// Drives the real game headless through one map: boots it, opens the level
// on that map, touches the Play button where the screen shows it and steers with a finger like a player, through the
// game's own input. Each frame it looks at the killing parts ahead (colliders
// tagged "Enemy" or "Enemy2") and at the groups to recruit, and heads for the
// lateral spot with the clearest way.
//
// The leader runs at a constant speed, so every obstacle is at the same point
// of its motion whenever the leader reaches a given spot of the track, run
// after run. That makes a search of lateral routes possible: when a run ends
// on an obstacle, the next runs hold the leader at another lateral spot over
// the stretch before it, one spot after another, and keep the first that gets
// past; then the search goes on from there. It gives up after `maxAttempts`
// runs. The same seed gives the same result.
//
// On a normal map the run that reaches the finish then lets the castle fight
// play out untouched, with the crowd's damage upgrade at the first level
// asked for; each further level replays that same route and fights again.
// A bonus map has no fight.
class Autopilot {
public:
    Autopilot(std::string dataDir, std::uint32_t seed, int maxAttempts)
        : dataDir_(std::move(dataDir)), seed_(seed), maxAttempts_(maxAttempts) {}

    // `damageLevels` are the damage upgrade levels to fight the castle at; none, no fight.
    // With `shot`, the first fight is also drawn off-screen once the crowd
    // stands at the castle, and saved there as a PNG.
    RunResult Drive(const MapChoice& map, const std::vector<int>& damageLevels = {}, const std::string& shot = {});
    // Writes where each run ended to standard error.
    void SetVerbose(bool verbose) { verbose_ = verbose; }

private:
    // Over the stretch of track from z0 to z1 the leader heads for x.
    struct Hold {
        float z0;
        float z1;
        float x;
    };
    struct Attempt {
        bool started = false;
        bool finished = false;
        bool died = false;
        engine::Vector3 at{0.0f};
        int crowd = 0;
        float seconds = 0.0f;
        bool fought = false;
        FightResult fight;
    };

    // Fights the castle at `damage` after the finish when `damage` is above 0.
    Attempt Run(const MapChoice& map, const std::vector<Hold>& holds, int damage, const std::string& shot = {});

    std::string dataDir_;
    std::uint32_t seed_;
    int maxAttempts_;
    bool verbose_ = false;
};

}  // namespace level_tool
