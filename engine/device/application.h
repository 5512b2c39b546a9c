#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/network_reachability.h"

namespace engine {

// Facts about the running application and the device it runs on. Main thread only.
class Application {
public:
    // The data folder: the one set here (the runner's --data), else
    // ResolveDataDir()'s default ($VARNOK_DATA, else the source tree's data/).
    static const std::string& dataPath();
    // Also forgets the settings read from the previous folder.
    static void SetDataPath(std::string path);

    // "identifier" of settings/app.json in the data folder, read once. Empty,
    // with one log line, when the file is missing or the value is not a plain
    // reverse-domain name (letters, digits, '.', '_', '-').
    static const std::string& identifier();
    // Any other text value of settings/app.json, read afresh; empty, with one
    // log line, when the file or the value is missing.
    static std::string textSetting(const std::string& key);

    // The forced value when one is set, else a fresh look at the interfaces.
    static NetworkReachability internetReachability();
    // Forces what internetReachability reports (tests, scripted runs); none
    // goes back to looking at the device.
    static void SetInternetReachability(std::optional<NetworkReachability> forced);

    // Hands an http or https address to the host's browser (engine/platform's
    // OpenInBrowser: the system's browser, or a new tab in a page). Anything
    // else is refused with an error line.
    // True when the opener took the address.
    static bool OpenURL(const std::string& url);
    // Replaces the system's opener (tests); an empty function restores it.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
};

}  // namespace engine
