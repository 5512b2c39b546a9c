#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Editor data keeps the order of keys as written: components are created in
// the order a file lists them.
using Json = nlohmann::ordered_json;

}  // namespace engine
