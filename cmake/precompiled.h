// The outside headers nearly every file of ours reads, compiled once per
// build into a precompiled header (cmake/precompiled.cmake). Only standard
// and third-party headers: a file still includes what it uses.
#pragma once

// As engine/core/math.h asks for before it reads GLM.
#define GLM_FORCE_SILENT_WARNINGS

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
