/*
 * Loads the bands that a map's runs should keep to and words each departure from them as a line of
 * text. ReadCurve turns a JSON file into a Curve and gives up at the first bad entry, so a caller
 * gets either the whole curve or an error, not a partial one. OutsideCurve then holds one finished
 * or failed run against the bands of its map. It adds no line for failing to finish, so an empty
 * list alone doesn't mean the map was completed.
 */
#include "tools/level_tool/curve.h"

#include <cmath>
#include <cstdio>

#include <fstream>

#include "engine/serialize/json.h"
#include "tools/level_tool/autopilot.h"

namespace level_tool {

namespace {

// A [low, high] pair of numbers, or nothing.
template <class T>
std::optional<std::pair<T, T>> Band(const engine::Json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        return std::nullopt;
    }
    const T low = (*it)[0].get<T>();
    const T high = (*it)[1].get<T>();
    // Equal ends pass, so [5, 5] asks for exactly 5, while [6, 5] is refused.
    if (!(low <= high)) return std::nullopt;
    return std::pair<T, T>{low, high};
}

}  // namespace

std::optional<Curve> ReadCurve(const std::filesystem::path& file, std::string& error) {
    // Sets `error` and yields the empty result in one step; on success `error` is left untouched.
    const auto fail = [&](const std::string& what) -> std::optional<Curve> {
        error = "Can't load " + file.string() + ": " + what;
        return std::nullopt;
    };
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) return fail("no such file");
    std::ifstream in(file);
    // With exceptions turned off, bad syntax comes back as a discarded value, as does a file that
    // couldn't be opened or is empty.
    const engine::Json document = engine::Json::parse(in, nullptr, false);
    if (document.is_discarded()) return fail("not JSON");
    if (!document.is_object() || !document.contains("maps") || !document["maps"].is_object()) {
        return fail("expected an object with \"maps\"");
    }
    Curve curve;
    // Without the key, the Curve's own default stays.
    if (const auto it = document.find("maxTries"); it != document.end()) {
        if (!it->is_number_integer() || it->get<int>() < 1) return fail("\"maxTries\" expects a whole number above 0");
        curve.maxTries = it->get<int>();
    }
    for (const auto& [name, entry] : document["maps"].items()) {
        if (!entry.is_object()) return fail("/maps/" + name + " expects an object");
        MapBands bands;
        const auto crowd = Band<int>(entry, "crowd");
        if (!crowd) return fail("/maps/" + name + "/crowd expects [fewest, most]");
        bands.crowdLow = crowd->first;
        bands.crowdHigh = crowd->second;
        // Either key makes both required; with neither, `castle` isn't set here and OutsideCurve
        // skips the fights.
        if (entry.contains("earnedDamage") || entry.contains("left")) {
            const auto damage = entry.find("earnedDamage");
            const auto left = Band<float>(entry, "left");
            if (damage == entry.end() || !damage->is_number_integer() || damage->get<int>() < 1 || !left) {
                return fail("/maps/" + name + " expects \"earnedDamage\" above 0 and \"left\": [least, most] together");
            }
            bands.castle = true;
            bands.earnedDamage = damage->get<int>();
            bands.leftLow = left->first;
            bands.leftHigh = left->second;
        }
        curve.maps.emplace(name, bands);
    }
    return curve;
}

std::vector<std::string> OutsideCurve(const MapBands& bands, int maxTries, const RunResult& run) {
    std::vector<std::string> lines;
    char line[128];
    // Checked before the finish, so a run that gave up still reports too many attempts.
    if (run.attempts > maxTries) {
        std::snprintf(line, sizeof line, "%d runs to reach the finish (at most %d)", run.attempts, maxTries);
        lines.emplace_back(line);
    }
    if (!run.finished) return lines;
    if (run.crowd < bands.crowdLow || run.crowd > bands.crowdHigh) {
        std::snprintf(line, sizeof line, "a crowd of %d at the finish (the curve: %d to %d)", run.crowd,
                      bands.crowdLow, bands.crowdHigh);
        lines.emplace_back(line);
    }
    if (!bands.castle) return lines;
    for (const FightResult& fight : run.fights) {
        // Only the fight at the earned damage level counts; if the run has none, the castle goes
        // unreported.
        if (fight.damage != bands.earnedDamage) continue;
        if (!fight.won) {
            std::snprintf(line, sizeof line, "the castle is lost at damage level %d", fight.damage);
            lines.emplace_back(line);
            continue;
        }
        // The band is a fraction of the finishing crowd: 12 left of 40 gives 0.3, which fits 0.25
        // to 0.5. An empty crowd counts as 0 instead of dividing by zero.
        const float share = run.crowd > 0 ? static_cast<float>(fight.crowdLeft) / static_cast<float>(run.crowd) : 0.0f;
        if (share < bands.leftLow || share > bands.leftHigh) {
            std::snprintf(line, sizeof line, "%d of %d left at the boss's fall (the curve: %.0f%% to %.0f%%)",
                          fight.crowdLeft, run.crowd, static_cast<double>(bands.leftLow * 100.0f),
                          static_cast<double>(bands.leftHigh * 100.0f));
            lines.emplace_back(line);
        }
    }
    return lines;
}

}  // namespace level_tool
