/*
 * Leaves OpenURL uncalled when the setting is empty, so an unset address does nothing.
 */
#include "ui/privacy_policy.h"

#include <string>

#include "engine/device/application.h"

void PrivacyPolicy::PrivacyyPolicy() {
    const std::string address = engine::Application::textSetting("privacyPolicyAddress");
    if (!address.empty()) engine::Application::OpenURL(address);
}
