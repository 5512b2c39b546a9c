#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The editor-data folder: the one asked for on the command line, else
// $VARNOK_DATA, else the data/ folder of the source tree this was built from.
std::filesystem::path ResolveDataDir(const std::string& requested = {});

}  // namespace engine
