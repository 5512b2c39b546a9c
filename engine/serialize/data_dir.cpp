/*
 * Picks the data folder; a non-empty request is used as given, without checking it exists.
 */
#include "engine/serialize/data_dir.h"

#include "engine/core/data_folder.h"

namespace engine {

std::filesystem::path ResolveDataDir(const std::string& requested) {
    return requested.empty() ? std::filesystem::path(DataFolder::Path()) : std::filesystem::path(requested);
}

}  // namespace engine
