/*
 * Turns a string with colour tags into runs in one pass. At a well-formed tag ParseRichText hands
 * the text before it to Append, then pushes or pops a stack whose top colours what follows.
 * ParseHexColor decides whether an opening tag counts.
 */
#include "engine/ui/rich_text.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Drops empty text and joins neighbours of equal colour, so two adjacent red tags around a and b
// give one red run, ab.
void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), color});
    }
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give three passes and leave alpha at 1; nine give a fourth for alpha. The
    // pair 80 becomes 8 * 16 + 0 = 128, about 0.5.
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int high = HexDigit(hex[1 + i * 2]);
        const int low = HexDigit(hex[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<TextRun> ParseRichText(std::string_view source) {
    constexpr std::string_view kOpen = "<color=";
    constexpr std::string_view kClose = "</color>";
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    auto current = [&]() -> std::optional<Color> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = source.substr(i);
        std::size_t tagLength = 0;
        // A closing tag with nothing open stays as text, which also keeps pop_back off an empty
        // stack.
        if (rest.starts_with(kClose) && !stack.empty()) {
            tagLength = kClose.size();
        } else if (rest.starts_with(kOpen)) {
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                if (auto color = ParseHexColor(rest.substr(kOpen.size(), end - kOpen.size()))) tagLength = end + 1;
            }
        }
        if (tagLength == 0) {
            ++i;
            continue;
        }
        // Has to come before the stack changes: this text still belongs to the colour in force
        // ahead of the tag.
        Append(runs, source.substr(plainStart, i - plainStart), current());
        if (rest.starts_with(kClose)) {
            stack.pop_back();
        } else {
            // Dereferenced unchecked because the same characters already parsed when tagLength was
            // set.
            stack.push_back(*ParseHexColor(rest.substr(kOpen.size(), tagLength - 1 - kOpen.size())));
        }
        i += tagLength;
        plainStart = i;
    }
    Append(runs, source.substr(plainStart), current());
    return runs;
}

}  // namespace engine
