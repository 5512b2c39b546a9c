#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"

namespace engine {

struct LaidOutPiece {
    std::string text;
    std::optional<Color> color;
    float x = 0.0f;  // from the line's start
};

struct LaidOutLine {
    std::vector<LaidOutPiece> pieces;
    float width = 0.0f;  // without trailing spaces
};

// The width of a piece of text, in the same units as the wrap width.
using MeasureText = std::function<float(std::string_view)>;

// Breaks runs into lines: at every newline, and with a positive `wrapWidth`
// between words wherever the next word would pass it (a word longer than
// a whole line stays whole). Spaces at a wrapped line's start are dropped.
std::vector<LaidOutLine> LayoutText(const std::vector<TextRun>& runs, float wrapWidth, const MeasureText& measure);

}  // namespace engine
