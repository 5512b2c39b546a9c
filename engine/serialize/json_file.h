#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/serialize/json.h"
#include "engine/serialize/read_context.h"

namespace engine {

// The parsed document, or nothing with the reason recorded in ctx.
std::optional<Json> ParseJson(std::string_view text, ReadContext& ctx);
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, ReadContext& ctx);

}  // namespace engine
