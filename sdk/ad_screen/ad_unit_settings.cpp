/*
 * Reads one ad unit's settings from JSON on top of given defaults. Each key is handled separately,
 * so an unusable value costs only that setting and logs a warning, while a missing key keeps its
 * default silently.
 */
#include "sdk/ad_screen/ad_unit_settings.h"

#include <cmath>

#include "engine/core/log.h"

namespace sdk {

namespace {

// For a seconds value of -1 under vela.placements.video this logs "SDK settings:
// vela.placements.video.seconds -1 is not a number of seconds; keeping the default".
void Unusable(const std::string& where, const char* key, const nlohmann::json& value, const char* expected) {
    engine::Log::Warning("SDK settings: " + where + "." + key + " " + value.dump() + " is not " + expected +
                         "; keeping the default");
}

}  // namespace

float ReadSeconds(const nlohmann::json& section, const char* key, float fallback, const std::string& where) {
    const auto found = section.find(key);
    if (found == section.end()) return fallback;
    // The type test comes first because get<double> throws on a value such as a string. Both
    // limits are allowed: 0 and 3600 pass, 3601 falls back with a warning.
    if (found->is_number() && std::isfinite(found->get<double>()) && found->get<double>() >= 0.0 &&
        found->get<double>() <= 3600.0) {
        return found->get<float>();
    }
    Unusable(where, key, *found, "a number of seconds");
    return fallback;
}

AdUnitSettings ReadAdUnitSettings(const nlohmann::json& section, AdUnitSettings defaults, const std::string& where) {
    AdUnitSettings out = defaults;
    // A section that is not an object gives the plain defaults, with no warning.
    if (!section.is_object()) return out;
    if (const auto fill = section.find("fill"); fill != section.end()) {
        if (fill->is_boolean()) {
            out.fill = fill->get<bool>();
        } else {
            Unusable(where, "fill", *fill, "true or false");
        }
    }
    out.loadLatency = ReadSeconds(section, "loadLatency", out.loadLatency, where);
    out.retryDelay = ReadSeconds(section, "retryDelay", out.retryDelay, where);
    out.seconds = ReadSeconds(section, "seconds", out.seconds, where);
    if (const auto outcome = section.find("outcome"); outcome != section.end()) {
        // An outcome that is not a string becomes text that matches none of the four names, so it
        // reaches the warning below instead of throwing.
        const std::string text = outcome->is_string() ? outcome->get<std::string>() : "";
        if (text == "person") {
            out.viewer = AdViewer::Person;
            // Cleared explicitly, because the defaults may have failShow set and a named viewer
            // has to override that.
            out.failShow = false;
        } else if (text == "finished") {
            out.viewer = AdViewer::Watches;
            out.failShow = false;
        } else if (text == "skipped") {
            out.viewer = AdViewer::Skips;
            out.failShow = false;
        } else if (text == "failed") {
            // The viewer keeps its default here, as a failed show puts no ad on screen for anyone
            // to end.
            out.failShow = true;
        } else {
            Unusable(where, "outcome", *outcome, "one of person, finished, skipped, failed");
        }
    }
    return out;
}

}  // namespace sdk
