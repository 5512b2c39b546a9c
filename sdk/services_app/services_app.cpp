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

void ServicesApp::Configure(const ServicesSettings& settings) {
    State() = AppState{};
    State().settings = settings;
}

void ServicesApp::CheckAndFixDependenciesAsync(engine::Component& caller,
                                               std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = State().settings.dependencyStatus;
    caller.Invoke("CheckAndFixDependenciesAsync", State().settings.checkLatency,
                  [status, done = std::move(done)] { done(status); });
}

void ServicesApp::CreateDefaultInstance() {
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
