#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The editor-data folder: the one asked for, else DataFolder::Path().
std::filesystem::path ResolveDataDir(const std::string& requested = {});

}  // namespace engine
