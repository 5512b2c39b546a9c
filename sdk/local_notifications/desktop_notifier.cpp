/*
 * Hands a title and body to notify-send and waits for it to end, unless a replacement function is
 * set, which then takes the call instead. Each failed step, from an unset bus address to a nonzero
 * exit code, comes back as false.
 */
#include "sdk/local_notifications/desktop_notifier.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace sdk {

namespace {

DesktopNotifier::Shower& Override() {
    static DesktopNotifier::Shower shower;
    return shower;
}

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::stringstream folders(path);
    // Empty PATH entries, which a shell reads as the current folder, are skipped.
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

bool ShowThroughNotifySend(const std::string& title, const std::string& body) {
    // Without a session bus there is no notification service to talk to.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
    std::string program = FindOnPath("notify-send");
    if (program.empty()) return false;
    std::string appName = "--app-name=Varnok";
    std::string separator = "--";
    std::string titleArg = title;
    std::string bodyArg = body;
    // The argument array needs writable char pointers, hence the local copies. The "--" ends the
    // options, so a title that begins with a dash stays plain text.
    char* argv[] = {program.data(), appName.data(), separator.data(), titleArg.data(), bodyArg.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    // Blocks until the child exits, which also reaps it so no zombie process is left.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool DesktopNotifier::Show(const std::string& title, const std::string& body) {
    if (Override()) return Override()(title, body);
    return ShowThroughNotifySend(title, body);
}

void DesktopNotifier::SetShower(Shower shower) { Override() = std::move(shower); }

}  // namespace sdk
