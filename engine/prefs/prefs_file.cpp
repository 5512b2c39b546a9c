/*
 * Works out where the preferences database lives by default, and renames an unusable one together
 * with its SQLite side files, so that a fresh store can start at the old path.
 */
#include "engine/prefs/prefs_file.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/platform/persistent_storage.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool AnyExists(const std::string& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (const char* suffix : kPrefsSideFileSuffixes) {
        if (fs::exists(fs::symlink_status(base + suffix, ec))) return true;
    }
    return false;
}

}  // namespace

// An unknown folder must stay an empty text: joined with the name it would become a relative path
// in the working directory.
std::string DefaultPrefsPath() {
    const std::string folder = PersistentStorage::Folder();
    return folder.empty() ? std::string() : (fs::path(folder) / "prefs.db").string();
}

std::string MovePrefsFileAside(const std::string& path, std::string& error) {
    const std::string stem = path + ".broken-" + UtcStamp();
    std::string target = stem;
    // The side names have to be free too, since a rename can replace an existing file. A second
    // move within the same second gets "-2", the next "-3".
    for (int n = 2; AnyExists(target); ++n) target = stem + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : kPrefsSideFileSuffixes) {
        const std::string side = path + suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, target + suffix, ec);
        // A side file that stays behind would be taken for the fresh store's own.
        if (ec) {
            error = "moved " + target + " but not " + side + ": " + ec.message();
            return {};
        }
    }
    return target;
}

}  // namespace engine
