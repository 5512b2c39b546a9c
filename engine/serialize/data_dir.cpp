#include "engine/serialize/data_dir.h"

#include <cstdlib>

namespace engine {

std::filesystem::path ResolveDataDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* env = std::getenv("VARNOK_DATA"); env && *env) return env;
    return VARNOK_SOURCE_DATA_DIR;
}

}  // namespace engine
