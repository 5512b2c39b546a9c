#pragma once

#include <functional>
#include <nlohmann/json.hpp>

namespace engine {
class Component;
}

namespace sdk {

// What the dependency check of the outside-services kit reports.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

enum class LogLevel { Verbose, Debug, Info, Warning, Error, Assert };

const char* LogLevelName(LogLevel level);

struct ServicesSettings {
    // What the next dependency checks report, and after how many seconds.
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    float checkLatency = 0.1f;
};

// The "services" section of the SDK settings file; a missing or unusable
// value keeps its default, with a warning for the unusable ones.
ServicesSettings ReadServicesSettings(const nlohmann::json& section);

// Stand-in for the shared core of the analytics, messaging and crash-reporting
// kit: its dependency check, its default application instance and its log level.
class ServicesApp {
public:
    // Also forgets the default instance, as a fresh app run would.
    static void Configure(const ServicesSettings& settings);

    // Answers on the main thread after the configured latency, in game time;
    // no answer comes once `caller` is destroyed.
    static void CheckAndFixDependenciesAsync(engine::Component& caller, std::function<void(DependencyStatus)> done);

    static void CreateDefaultInstance();
    static bool HasDefaultInstance();

    static void SetLogLevel(LogLevel level);
    static LogLevel GetLogLevel();
};

}  // namespace sdk
