/*
 * Holds the data path in one function-local static, settled on first use and replaced whole by
 * SetPath.
 */
#include "engine/core/data_folder.h"

#include <cstdlib>

namespace engine {

namespace {

std::string& Current() {
    static std::string path = [] {
        const char* env = std::getenv("VARNOK_DATA");
        // A variable that is set but empty counts as unset.
        if (env && *env) return std::string(env);
        return std::string(VARNOK_SOURCE_DATA_DIR);
    }();
    return path;
}

}  // namespace

const std::string& DataFolder::Path() { return Current(); }

void DataFolder::SetPath(std::string path) { Current() = std::move(path); }

std::string DataFolder::Join(const std::string& relative) {
    const std::string& base = Current();
    // An empty base leaves "a.txt" relative; adding the slash would make it "/a.txt", at the root.
    if (base.empty() || base.back() == '/') return base + relative;
    return base + "/" + relative;
}

}  // namespace engine
