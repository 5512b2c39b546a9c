/*
 * Lays the header object from a recording's first line over a new run, in three steps whose order
 * matters. Read builds the object or gives nothing, Adjust fills in options and may make a scratch
 * folder, and Apply copies the recorded progress into the opened store. Adjust also notes whether
 * a store was named, and Apply relies on that note. The object must outlive the run's use of the
 * scratch folder, which its destructor deletes.
 */
#include "app/varnok/replay_start.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "app/varnok/recording_header.h"
#include "engine/core/log.h"
#include "engine/device/wall_clock.h"
#include "engine/input/input_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/serialize/data_file.h"

namespace varnok {

namespace {

// Both ends are included. A number written as 5.0 is refused, and so is the null that callers pass
// for a missing key.
bool IntIn(const nlohmann::json& value, long long least, long long most) {
    return value.is_number_integer() && value.get<long long>() >= least && value.get<long long>() <= most;
}

}  // namespace

std::optional<ReplayStart> ReplayStart::Read(const std::string& scriptFile) {
    if (scriptFile.empty()) return std::nullopt;
    engine::LoadError why;
    const std::optional<std::string> text = engine::ReadDataFile(scriptFile, why);
    if (!text) return std::nullopt;
    // Without a line break, find gives npos and the whole text is parsed. The last argument turns
    // exceptions off, so bad JSON becomes a discarded value that is_object refuses.
    const nlohmann::json first = nlohmann::json::parse(text->substr(0, text->find('\n')), nullptr, false);
    if (!first.is_object() || !first.contains("recording") || !first["recording"].is_object()) return std::nullopt;
    return ReplayStart(first["recording"], scriptFile);
}

// The exchange leaves other.scratch_ empty for certain, which a plain move does not promise.
// Otherwise the moved-from object's destructor could delete the folder the new one still uses.
ReplayStart::ReplayStart(ReplayStart&& other) noexcept
    : start_(std::move(other.start_)),
      file_(std::move(other.file_)),
      scratch_(std::exchange(other.scratch_, {})),
      storeGiven_(other.storeGiven_) {}

ReplayStart::~ReplayStart() {
    if (scratch_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
}

void ReplayStart::Adjust(Options& options) {
    const nlohmann::json& s = start_;
    if (!options.seed && IntIn(s.value("seed", nlohmann::json()), 0, std::numeric_limits<unsigned>::max())) {
        options.seed = s["seed"].get<unsigned>();
    }
    if (options.clock.empty() && s.value("clock", nlohmann::json()).is_string() &&
        engine::WallClock::Parse(s["clock"].get<std::string>())) {
        options.clock = s["clock"].get<std::string>();
    }
    const nlohmann::json window = s.value("window", nlohmann::json());
    const bool defaultWindow = options.windowWidth == engine::InputSystem::kDefaultScreenWidth &&
                               options.windowHeight == engine::InputSystem::kDefaultScreenHeight;
    // The size is taken whole or not at all: [1280, 32] changes nothing, as 32 is below 64.
    if (defaultWindow && window.is_array() && window.size() == 2 && IntIn(window[0], 64, 8192) &&
        IntIn(window[1], 64, 8192)) {
        options.windowWidth = window[0].get<int>();
        options.windowHeight = window[1].get<int>();
    }
    if (!options.openedFromNotification &&
        IntIn(s.value("openedFromNotification", nlohmann::json()), std::numeric_limits<int>::min(),
              std::numeric_limits<int>::max())) {
        options.openedFromNotification = s["openedFromNotification"].get<int>();
    }
    // Must be noted before prefsFile is filled in below, or Apply would take the scratch store for
    // a given one.
    storeGiven_ = !options.prefsFile.empty();
    const bool sdkSettings = options.sdkConfigFile.empty() && s.contains("sdkConfig") && s["sdkConfig"].is_object();
    if (storeGiven_ && !sdkSettings) return;
    std::error_code ec;
    // The process id keeps replays that run at the same time in separate folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(ec) / ("varnok-replay-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder, ec);
    if (ec) return;  // the run goes on with what the command line gave
    scratch_ = folder.string();
    if (!storeGiven_) options.prefsFile = (folder / "prefs.db").string();
    if (sdkSettings) {
        const std::string settings = (folder / "sdk_config.json").string();
        // The stream is a temporary that closes when the condition ends, before the option names
        // the file.
        if (std::ofstream(settings) << s["sdkConfig"].dump()) options.sdkConfigFile = settings;
    }
}

void ReplayStart::Apply(const std::string& dataHash) const {
    const std::string recordedHash = start_.value("dataHash", "");
    if (recordedHash != dataHash) {
        engine::Log::Warning("Replay: the data folder differs from the recorded run's (" + dataHash +
                             ", recorded " + recordedHash + "); replaying anyway");
    }
    const std::string version = start_.value("version", "");
    if (version != ProgramVersion()) {
        engine::Log::Warning("Replay: this program is version " + ProgramVersion() +
                             ", the recorded run's was " + version + "; replaying anyway");
    }
    const nlohmann::json prefs = start_.value("prefs", nlohmann::json::object());
    if (!prefs.is_object()) return;
    if (storeGiven_ && !engine::PlayerPrefs::Keys().empty()) {
        engine::Log::Warning("Replay: " + engine::PlayerPrefs::Path() +
                             " already holds stored progress, which is kept; the replay plays on it, not on the "
                             "recorded run's, and may part from it");
        return;
    }
    for (const auto& [key, value] : prefs.items()) {
        // Integers are tested first because is_number holds for them too. So 7 is stored as an int
        // and 7.5 as a float; 3000000000 is above the int range and becomes a float.
        if (value.is_number_integer() && IntIn(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) {
            engine::PlayerPrefs::SetInt(key, value.get<int>());
        } else if (value.is_number()) {
            engine::PlayerPrefs::SetFloat(key, value.get<float>());
        } else if (value.is_string()) {
            engine::PlayerPrefs::SetString(key, value.get<std::string>());
        } else {
            engine::Log::Warning("Replay: stored value " + key + " is not an int, float or text; left out");
        }
    }
}

}  // namespace varnok
