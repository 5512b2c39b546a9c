#include <cstdlib>
#include <filesystem>

#include "engine/platform/persistent_storage.h"

namespace engine {

namespace fs = std::filesystem;

std::string PersistentStorage::Folder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (dataHome && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return (base / "varnok").string();
}

std::string PersistentStorage::Problem() { return {}; }

// The files are the system's as soon as they are written.
void PersistentStorage::FilesChanged() {}

}  // namespace engine
