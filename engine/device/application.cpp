/*
 * Answers application-level questions (data path, identifier, text settings, network reachability)
 * and opens web addresses. Settings come from a JSON file under the data folder; a failed read is
 * logged and reaches the caller as an empty string. One shared state holds the cached identifier
 * and two overrides, for reachability and for opening addresses, which take precedence over the
 * platform calls when set. Changing the data path drops the cached identifier, as the settings
 * file moves with it.
 */
#include "engine/device/application.h"

#include <cctype>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/device/web_address.h"
#include "engine/core/data_folder.h"
#include "engine/platform/browser_opener.h"
#include "engine/serialize/data_file.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct ApplicationState {
    // No value means not read yet; an empty string means the read gave no usable identifier, and
    // that result is cached too.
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
        // The cast matters: isalnum is undefined for negative char values, which non-ASCII bytes
        // can be. "my-app_2" passes, "my app" fails at the space.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

fs::path SettingsFile() { return fs::path(DataFolder::Path()) / "settings" / "app.json"; }

// The string under `key` in the settings file, or nothing (with one log line).
std::optional<std::string> ReadSetting(const std::string& key) {
    const fs::path file = SettingsFile();
    std::error_code ec;
    // With the error code this overload reports failure instead of throwing, so a path that can't
    // be checked counts as not found.
    if (!fs::exists(file, ec)) {
        Log::Warning("Application settings not found: " + file.string());
        return std::nullopt;
    }
    LoadError why;
    const std::optional<Json> read = ReadDataJson(file, why);
    if (!read || !read->is_object()) {
        // Without a value the loader's reason is logged; with one, the file was read but its top
        // level isn't an object.
        Log::Error(read ? file.string() + ": expected a JSON object" : why.Line());
        return std::nullopt;
    }
    const Json& settings = *read;
    const auto it = settings.find(key);
    if (it == settings.end() || !it->is_string()) {
        Log::Error(file.string() + ": \"" + key + "\" must be a string");
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::string ReadIdentifier() {
    const std::optional<std::string> id = ReadSetting("identifier");
    if (!id) return {};
    if (!IsPlainIdentifier(*id)) {
        Log::Error(SettingsFile().string() + ": \"identifier\" may hold only letters, digits, '.', '_' and '-'");
        return {};
    }
    return *id;
}

}  // namespace

const std::string& Application::dataPath() { return DataFolder::Path(); }

void Application::SetDataPath(std::string path) {
    DataFolder::SetPath(std::move(path));
    State().identifier.reset();
}

const std::string& Application::identifier() {
    ApplicationState& state = State();
    // Read once and kept, so edits to the file show only after SetDataPath. That call also ends
    // the life of the string returned here.
    if (!state.identifier) state.identifier = ReadIdentifier();
    return *state.identifier;
}

// Reads the file on every call. A missing setting and an empty one look the same to the caller.
std::string Application::textSetting(const std::string& key) { return ReadSetting(key).value_or(""); }

NetworkReachability Application::internetReachability() {
    const ApplicationState& state = State();
    return state.forcedReachability ? *state.forcedReachability : ProbeNetworkReachability();
}

void Application::SetInternetReachability(std::optional<NetworkReachability> forced) {
    State().forcedReachability = forced;
}

bool Application::OpenURL(const std::string& url) {
    // The check comes before the choice of opener, so a custom opener never receives a refused
    // address.
    if (const std::string problem = WebAddressProblem(url); !problem.empty()) {
        Log::Error("OpenURL refused \"" + PrintableAddress(url) + "\": " + problem);
        return false;
    }
    Log::Info("OpenURL " + url);
    const UrlOpener& opener = State().opener;
    // An unset opener falls back to the browser; either one's false result is logged and returned.
    if (opener ? opener(url) : OpenInBrowser(url)) return true;
    Log::Error("OpenURL could not open \"" + url + "\"");
    return false;
}

void Application::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

}  // namespace engine
