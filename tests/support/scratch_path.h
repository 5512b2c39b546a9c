#pragma once
// A path in the system's temporary folder that no other test process uses:
// CTest runs cases side by side, and several checkouts may run the suite at once.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

inline std::filesystem::path ScratchPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

}  // namespace testing_support
