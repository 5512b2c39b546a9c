/*
 * Starts the outside-services kit in two steps: the dependency check runs asynchronously, and its
 * callback creates the default instance only when the status is Available.
 */
#include "services/tracking/crashlytics_init.h"

#include <string>

#include "engine/core/log.h"
#include "sdk/services_app/services_app.h"

void CrashlyticsInit::Start() {
    sdk::ServicesApp::CheckAndFixDependenciesAsync(*this, [](sdk::DependencyStatus status) {
        if (status == sdk::DependencyStatus::Available) {
            sdk::ServicesApp::CreateDefaultInstance();
        } else {
            engine::Log::Error(std::string("Could not resolve all outside-service dependencies: ") +
                               sdk::DependencyStatusName(status));
        }
    });
}
