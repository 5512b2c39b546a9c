#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/prefs_store.h"

namespace varnok {

// Every preferences entry as {"key": value}; a value the store refused (a
// number beyond its type, a blob) is null.
nlohmann::json DumpPrefs(const std::vector<engine::PrefsEntry>& entries);

// A dump as text: indented by one, and any stored text or key that is not
// valid UTF-8 written with U+FFFD in place of the bad bytes, never refused.
std::string DumpText(const nlohmann::json& dump);

}  // namespace varnok
