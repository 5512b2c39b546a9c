#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialize/color.h"

namespace engine {

// A stretch of text in one colour; without a colour it takes the text's own.
struct TextRun {
    std::string text;
    std::optional<Color> color;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits text with inline colour tags, `<color=#RRGGBB>…</color>` (or
// #RRGGBBAA), into runs; tags nest. Anything that is not a well-formed tag
// stays in the text as written, and a tag left open colours the rest.
std::vector<TextRun> ParseRichText(std::string_view source);

// Parses "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace engine
