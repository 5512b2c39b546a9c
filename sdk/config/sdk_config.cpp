#include "sdk/config/sdk_config.h"

#include <fstream>

#include "engine/core/log.h"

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
    std::ifstream in(file);
    if (!in) {
        engine::Log::Warning("SDK settings: cannot read " + file + "; every stand-in keeps its defaults");
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (!parsed.is_object()) {
        engine::Log::Warning("SDK settings: " + file + " is not a JSON object; every stand-in keeps its defaults");
        return;
    }
    Settings() = std::move(parsed);
}

const nlohmann::json& SdkConfig::Section(const std::string& name) {
    static const nlohmann::json empty = nlohmann::json::object();
    const auto found = Settings().find(name);
    return found != Settings().end() && found->is_object() ? *found : empty;
}

}  // namespace sdk
