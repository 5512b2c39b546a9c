/*
 * Holds the settings as one shared JSON object and hands out its sections by name. Load empties it
 * before reading, so every early return leaves the defaults in force.
 */
#include "sdk/config/sdk_config.h"


#include "engine/core/log.h"
#include "engine/serialize/data_file.h"

namespace sdk {

namespace {

nlohmann::json& Settings() {
    static nlohmann::json settings = nlohmann::json::object();
    return settings;
}

}  // namespace

void SdkConfig::Load(const std::string& file) {
    Settings() = nlohmann::json::object();
    if (file.empty()) return;
    engine::LoadError why;
    std::optional<engine::Json> read = engine::ReadDataJson(file, why);
    if (!read) {
        engine::Log::Warning("SDK settings: " + why.Where() + "; every stand-in keeps its defaults");
        return;
    }
    if (!read->is_object()) {
        engine::Log::Warning("SDK settings: " + file + " is not a JSON object; every stand-in keeps its defaults");
        return;
    }
    // Parentheses matter, as nlohmann can take braces for a one-element array.
    nlohmann::json parsed(*read);
    Settings() = std::move(parsed);
}

// A section that is not an object counts as absent. The reference holds until the next Load.
const nlohmann::json& SdkConfig::Section(const std::string& name) {
    static const nlohmann::json empty = nlohmann::json::object();
    const auto found = Settings().find(name);
    return found != Settings().end() && found->is_object() ? *found : empty;
}

}  // namespace sdk
