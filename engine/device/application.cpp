#include "engine/device/application.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/device/web_address.h"
#include "engine/core/data_folder.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct ApplicationState {
    std::optional<std::string> identifier;
    std::optional<NetworkReachability> forcedReachability;
    Application::UrlOpener opener;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

bool IsPlainIdentifier(const std::string& id) {
    if (id.empty()) return false;
    for (const char c : id) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

std::string ReadIdentifier(const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Warning("Application settings not found: " + file.string());
        return {};
    }
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        Log::Error(file.string() + ": expected a JSON object");
        return {};
    }
    const auto it = settings.find("identifier");
    if (it == settings.end() || !it->is_string()) {
        Log::Error(file.string() + ": \"identifier\" must be a string");
        return {};
    }
    std::string id = it->get<std::string>();
    if (!IsPlainIdentifier(id)) {
        Log::Error(file.string() + ": \"identifier\" may hold only letters, digits, '.', '_' and '-'");
        return {};
    }
    return id;
}

bool SystemOpenUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace

const std::string& Application::dataPath() { return DataFolder::Path(); }

void Application::SetDataPath(std::string path) {
    DataFolder::SetPath(std::move(path));
    State().identifier.reset();
}

const std::string& Application::identifier() {
    ApplicationState& state = State();
    if (!state.identifier) state.identifier = ReadIdentifier(fs::path(dataPath()) / "settings" / "app.json");
    return *state.identifier;
}

NetworkReachability Application::internetReachability() {
    const ApplicationState& state = State();
    return state.forcedReachability ? *state.forcedReachability : ProbeNetworkReachability();
}

void Application::SetInternetReachability(std::optional<NetworkReachability> forced) {
    State().forcedReachability = forced;
}

bool Application::OpenURL(const std::string& url) {
    if (const std::string problem = WebAddressProblem(url); !problem.empty()) {
        Log::Error("OpenURL refused \"" + PrintableAddress(url) + "\": " + problem);
        return false;
    }
    Log::Info("OpenURL " + url);
    const UrlOpener& opener = State().opener;
    if (opener ? opener(url) : SystemOpenUrl(url)) return true;
    Log::Error("OpenURL could not open \"" + url + "\"");
    return false;
}

void Application::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

}  // namespace engine
