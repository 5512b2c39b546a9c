#pragma once

// Reads the catalogue service's answer: one JSON object whose "data" array
// holds an object per game with the keys "star", "name", "description",
// "link_download", "image" and "image_cover". Values are read through their
// text form (a string as it is, a number or bool as JSON writes it); "star"
// may be a number or a numeric string and must be finite. The answer is taken
// whole or not at all: bad JSON, nesting deeper than kMaxCatalogueDepth, a
// missing "data" array or one incomplete entry refuses it with one reason.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/cross_promotion/app_data.h"

inline constexpr int kMaxCatalogueDepth = 16;

// Every entry in response order (this game's own included), or nullopt with `problem` set.
std::optional<std::vector<AppData>> DecodeCatalogue(std::string_view body, std::string& problem);
