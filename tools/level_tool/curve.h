#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace level_tool {

struct RunResult;

// What one shipped map is held to once played: the crowd the autopilot
// brings to the finish, and on a normal map the damage upgrade level a player
// has earned by then and the share of the crowd left standing when the boss
// falls, fought at that level.
struct MapBands {
    int crowdLow = 0;
    int crowdHigh = 0;
    bool castle = false;
    int earnedDamage = 1;
    float leftLow = 0.0f;
    float leftHigh = 1.0f;
};

// The difficulty curve the maps' generator writes beside the maps
// (assets/maps/Curve.json): the bands of every map by name, and the most runs
// the autopilot may need to reach a finish.
struct Curve {
    int maxTries = 10;
    std::map<std::string, MapBands> maps;
};

// The curve in `file`, or nothing with the reason in `error`.
std::optional<Curve> ReadCurve(const std::filesystem::path& file, std::string& error);

// Where a played map leaves its bands, one line each; none when it keeps to them.
std::vector<std::string> OutsideCurve(const MapBands& bands, int maxTries, const RunResult& run);

}  // namespace level_tool
