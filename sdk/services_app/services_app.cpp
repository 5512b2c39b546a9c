/*
 * Holds one process-wide AppState and answers the kit's calls from it. Settings are parsed from
 * JSON by ReadServicesSettings and put in place by Configure, which should run first because it
 * resets everything else in the state. The dependency check does no checking: it reports the
 * configured status after the configured delay, through a timer on the calling component.
 */
#include "sdk/services_app/services_app.h"

#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace sdk {

namespace {

struct AppState {
    ServicesSettings settings;
    bool defaultInstance = false;
    LogLevel logLevel = LogLevel::Info;
};

AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enum, such as one cast from an integer; the switch has
    // no default, so compilers can warn when a new enumerator lacks a case.
    return "UnavailableOther";
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "Verbose";
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Assert: return "Assert";
    }
    return "Info";
}

// A section that is not a JSON object gives the defaults without a warning, because find returns
// end() for it.
ServicesSettings ReadServicesSettings(const nlohmann::json& section) {
    ServicesSettings settings;
    if (const auto status = section.find("dependencyStatus"); status != section.end()) {
        bool known = false;
        // Matches by trying the name of each enumerator, which relies on the values running from 0
        // without gaps and on UnavailableOther staying last. A status added after it would never
        // be recognised.
        for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
            const auto candidate = static_cast<DependencyStatus>(i);
            // The type test comes first because get<std::string> throws on any other JSON type.
            if (status->is_string() && status->get<std::string>() == DependencyStatusName(candidate)) {
                settings.dependencyStatus = candidate;
                known = true;
            }
        }
        if (!known) {
            engine::Log::Warning("SDK settings: services.dependencyStatus " + status->dump() +
                                 " is not a dependency status; keeping Available");
        }
    }
    if (const auto latency = section.find("checkLatency"); latency != section.end()) {
        // Zero is accepted; a negative number is treated like a wrong type and leaves the latency
        // at its default.
        if (latency->is_number() && latency->get<double>() >= 0.0) {
            settings.checkLatency = latency->get<float>();
        } else {
            engine::Log::Warning("SDK settings: services.checkLatency " + latency->dump() +
                                 " is not a number of seconds; keeping the default");
        }
    }
    return settings;
}

void ServicesApp::Configure(const ServicesSettings& settings) {
    State() = AppState{};
    State().settings = settings;
}

void ServicesApp::CheckAndFixDependenciesAsync(engine::Component& caller,
                                               std::function<void(DependencyStatus)> done) {
    // The status is read now and captured by value, so a Configure during the wait does not change
    // the answer already on its way.
    const DependencyStatus status = State().settings.dependencyStatus;
    caller.Invoke("CheckAndFixDependenciesAsync", State().settings.checkLatency,
                  [status, done = std::move(done)] { done(status); });
}

void ServicesApp::CreateDefaultInstance() {
    // Repeated calls do nothing, so the log line appears once until Configure resets the flag.
    if (State().defaultInstance) return;
    State().defaultInstance = true;
    engine::Log::Info("Outside services: default app created");
}

bool ServicesApp::HasDefaultInstance() { return State().defaultInstance; }

void ServicesApp::SetLogLevel(LogLevel level) {
    State().logLevel = level;
    engine::Log::Info(std::string("Outside services: log level ") + LogLevelName(level));
}

LogLevel ServicesApp::GetLogLevel() { return State().logLevel; }

}  // namespace sdk
