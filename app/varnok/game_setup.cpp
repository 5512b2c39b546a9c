#include "app/varnok/game_setup.h"

#include <filesystem>
#include <memory>

#include "app/scenes/scenes.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/append_file.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/application.h"
#include "engine/device/application_lifecycle.h"
#include "engine/device/wall_clock.h"
#include "engine/input/input_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/shader_program_cache.h"
#include "engine/ui/builtin_sprites.h"
#include "sdk/admob_ads/admob_ads.h"
#include "sdk/analytics/analytics.h"
#include "sdk/local_notifications/local_notifications.h"
#include "services/cross_promotion/get_app_data.h"
#include "sdk/config/sdk_config.h"
#include "sdk/services_app/services_app.h"
#include "sdk/vela_ads/vela_ads.h"

namespace varnok {

namespace {

// {"device": {"internetReachability": "NotReachable"}} makes the device report no network.
void ForceReachability(const nlohmann::json& device) {
    const auto forced = device.find("internetReachability");
    if (forced == device.end()) return;
    // The accepted words are the engine's own names for these values, compared exactly, so a
    // different case does not match.
    for (auto value : {engine::NetworkReachability::NotReachable, engine::NetworkReachability::ReachableViaCarrier,
                       engine::NetworkReachability::ReachableViaLocalArea}) {
        if (forced->is_string() && forced->get<std::string>() == engine::NetworkReachabilityName(value)) {
            engine::Application::SetInternetReachability(value);
            return;
        }
    }
    // Reached for an unknown word and for a value that is not text. dump() prints either as JSON,
    // so the warning shows what was written, and the reachability is left as it was.
    engine::Log::Warning("SDK settings: device.internetReachability " + forced->dump() +
                         " is not NotReachable, ReachableViaCarrier or ReachableViaLocalArea; the device is asked");
}

// --log FILE: a path that is not a file the game can append to (a folder, a
// named pipe, a disk, a file in a missing folder) is said in one line, and
// the lines go to standard error only.
void AddLogFile(const std::string& path) {
    std::string problem;
    std::unique_ptr<engine::LogSink> sink = engine::MakeFileLogSink(path, problem);
    if (!sink) {
        engine::Log::Error("Log file " + path + " " + problem + "; logging to standard error only");
        return;
    }
    engine::Log::AddSink(std::move(sink));
}

// --audio-capture FILE: the sound library opens the file itself and would
// wait forever on a named pipe with no reader, so a path that is not a file
// is refused here and the game plays on a sound device instead.
std::string CaptureFile(const std::string& path) {
    if (path.empty()) return path;
    const std::string problem = engine::OutputFileProblem(path);
    if (problem.empty()) return path;
    engine::Log::Error("Audio: cannot capture to " + path + ": it " + problem);
    return "";
}

}  // namespace

void GameSetup::Prepare(const Options& options) {
    if (!options.logFile.empty()) AddLogFile(options.logFile);
    if (options.seed) engine::Random::InitState(*options.seed);
    if (!options.dataDir.empty()) engine::DataFolder::SetPath(options.dataDir);
    engine::PlayerPrefs::Open(options.prefsFile);
    // Linked shaders are kept beside the stored progress, in the game's own writable folder.
    engine::ShaderProgramCache::SetFile(
        (std::filesystem::path(engine::PlayerPrefs::Path()).parent_path() / "shader_programs.bin").string());
    sdk::Analytics::Open(options.analyticsFile.empty() ? sdk::Analytics::FileBeside(engine::PlayerPrefs::Path())
                                                       : options.analyticsFile);
    sdk::SdkConfig::Load(options.sdkConfigFile);
    GetAppData::urlOverride = options.catalogueUrl;
    sdk::LocalNotifications::ResetRun();
    if (options.openedFromNotification) sdk::LocalNotifications::SetOpenedFrom(*options.openedFromNotification);
    sdk::ServicesApp::Configure(sdk::ReadServicesSettings(sdk::SdkConfig::Section("services")));
    sdk::VelaAds::Configure(sdk::SdkConfig::Section("vela"));
    sdk::admob::Configure(sdk::SdkConfig::Section("admob"));
    ForceReachability(sdk::SdkConfig::Section("device"));
    if (const auto clock = engine::WallClock::Parse(options.clock)) engine::WallClock::Set(*clock);
    engine::AudioSettings audio;
    audio.captureFile = CaptureFile(options.audioCaptureFile);
    engine::AudioDevice::Instance().Configure(audio);
}

// Expects Prepare to have run: the data folder from the options was set there, so RegisterScenes
// is called with its default folder.
void GameSetup::Install(engine::World& world, const Options& options) {
    // Sounds convert and the built-in icons are drawn on workers while the
    // scenes and the window are made.
    world.GetSystem<engine::AudioSystem>().LoadAllInBackground();
    engine::DrawBuiltinSpritesInBackground();
    RegisterScenes(world);
    world.GetSystem<engine::InputSystem>().SetScreenSize(options.windowWidth, options.windowHeight);
}

void GameSetup::Shutdown(engine::World& world) {
    // Quitting comes first, while analytics and the preferences are still open, so that whatever
    // reacts to it can still write to them.
    world.GetSystem<engine::ApplicationLifecycle>().Quit();
    sdk::Analytics::Close();
    engine::PlayerPrefs::Close();
    engine::AudioDevice::Instance().Close();
}

}  // namespace varnok
