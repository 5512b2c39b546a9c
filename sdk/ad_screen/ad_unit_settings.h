#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

// Who ends a full-screen ad: the person at the screen (a tap on the skip or
// close control), or the settings on their behalf.
enum class AdViewer {
    Person,    // waits for a tap
    Watches,   // closes itself when the countdown ends
    Skips,     // skips as soon as the skip control is up
};

// What one kind of ad of a stand-in network does: whether a load fills and
// after how long, how long the ad runs, and how a show ends.
struct AdUnitSettings {
    bool fill = true;
    float loadLatency = 1.0f;
    // How long before a failed load is tried again (the second network
    // retries on its own; the first only when asked again).
    float retryDelay = 5.0f;
    float seconds = 5.0f;
    AdViewer viewer = AdViewer::Person;
    // The show fails instead of putting the ad on screen.
    bool failShow = false;
};

// Reads {"fill": bool, "loadLatency": s, "retryDelay": s, "seconds": s,
// "outcome": "person" | "finished" | "skipped" | "failed"} over `defaults`;
// a value that does not fit keeps the default, with one warning naming
// `where` (the settings path, like "vela.placements.video").
AdUnitSettings ReadAdUnitSettings(const nlohmann::json& section, AdUnitSettings defaults, const std::string& where);

// A number of seconds >= 0 under `key`, else `fallback` (a warning when present but unusable).
float ReadSeconds(const nlohmann::json& section, const char* key, float fallback, const std::string& where);

}  // namespace sdk
