#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/serialize/json.h"
#include "engine/serialize/load_error.h"

namespace engine {

// The one way editor data and other files the game is handed (scenes,
// templates, maps, materials, animator controllers, scripts, settings) are
// read from disk. A path that is missing, a directory or another non-file,
// unreadable, empty or larger than `maxBytes` gives no text and `why` says
// which, at the path "/" of the file.
inline constexpr std::uintmax_t kMaxDataFileBytes = 16u * 1024u * 1024u;
std::optional<std::string> ReadDataFile(const std::filesystem::path& file, LoadError& why,
                                        std::uintmax_t maxBytes = kMaxDataFileBytes);

// The text parsed as JSON: strict (no comments, valid UTF-8, every number
// finite: 1e400 is refused, not read as infinity, arrays and objects nested
// at most kMaxDataJsonDepth deep), or nothing with `why` set. The limit
// leaves room for the 64 levels of children a scene or template may have
// (two JSON levels each) and the fields inside them; the deepest shipped
// file, the level scene, nests 22.
inline constexpr std::size_t kMaxDataJsonDepth = 192;
std::optional<Json> ParseDataJson(std::string_view text, LoadError& why);

// ReadDataFile, then ParseDataJson.
std::optional<Json> ReadDataJson(const std::filesystem::path& file, LoadError& why,
                                 std::uintmax_t maxBytes = kMaxDataFileBytes);

}  // namespace engine
