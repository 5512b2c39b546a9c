/*
 * Joins two settings into an address, with an empty string as the sign of failure that
 * OpenStorePage tests.
 */
#include "ui/store_page.h"

#include "engine/core/log.h"
#include "engine/device/application.h"

std::string StorePageAddress() {
    const std::string store = engine::Application::textSetting("storeAddress");
    const std::string& id = engine::Application::identifier();
    if (store.empty() || id.empty()) {
        engine::Log::Error("Store page: the store address or the application identifier is not set");
        return {};
    }
    // The path begins with a slash, so a setting that ends in one would double it.
    return store + "/store/apps/details" + "?id=" + id;
}

bool OpenStorePage() {
    const std::string address = StorePageAddress();
    // An empty address stops the && before OpenURL is called.
    return !address.empty() && engine::Application::OpenURL(address);
}
