/*
 * Turns preferences entries into a JSON object and JSON into text.
 */
#include "app/varnok/prefs_dump.h"

#include <type_traits>
#include <variant>

namespace varnok {

nlohmann::json DumpPrefs(const std::vector<engine::PrefsEntry>& entries) {
    // Starts as an object so that an empty store gives {} and not null. If a key came twice, the
    // later entry would win.
    nlohmann::json prefs = nlohmann::json::object();
    for (const engine::PrefsEntry& entry : entries) {
        prefs[entry.key] = std::visit(
            [](const auto& v) -> nlohmann::json {
                // An entry holding no value has no JSON conversion of its own, so it is written as
                // null.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                    return nullptr;
                } else {
                    return v;
                }
            },
            entry.value);
    }
    return prefs;
}

std::string DumpText(const nlohmann::json& dump) {
    // The false keeps valid non-ASCII text readable instead of escaping it.
    return dump.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace varnok
