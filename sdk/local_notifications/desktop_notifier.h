#pragma once

#include <functional>
#include <string>

namespace sdk {

// Shows a notification on the desktop the game runs on, through the
// desktop's notification service when there is one (the notify-send command,
// started without a shell, with the texts as plain arguments).
class DesktopNotifier {
public:
    // True when the desktop took the notification.
    static bool Show(const std::string& title, const std::string& body);
    // Replaces the desktop (tests); an empty function restores it.
    using Shower = std::function<bool(const std::string& title, const std::string& body)>;
    static void SetShower(Shower shower);
};

}  // namespace sdk
