/*
 * Breaks coloured runs into lines. Tokenize cuts them into words, stretches of spaces and
 * newlines; LayoutText measures the words and spaces and decides when to finish a line, while
 * LineBuilder gathers the pieces and tracks the current x.
 */
#include "engine/ui/text_layout.h"

namespace engine {
namespace {

enum class TokenKind { Word, Space, Newline };

struct Token {
    TokenKind kind;
    // A view into the run's string, so the runs must outlive the tokens.
    std::string_view text;
    std::size_t run;
};

std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string_view text = runs[r].text;
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\n') {
                tokens.push_back({TokenKind::Newline, text.substr(i, 1), r});
                ++i;
                continue;
            }
            // Only the space character separates words; a tab counts as part of a word.
            const bool space = c == ' ';
            std::size_t j = i;
            while (j < text.size() && text[j] != '\n' && (text[j] == ' ') == space) ++j;
            tokens.push_back({space ? TokenKind::Space : TokenKind::Word, text.substr(i, j - i), r});
            i = j;
        }
    }
    return tokens;
}

class LineBuilder {
public:
    explicit LineBuilder(const std::vector<TextRun>& runs) : runs_(runs) {}

    void Add(const Token& token, float width) {
        auto& pieces = line_.pieces;
        // Tokens of one run share a piece; a change of run starts a new one at the current x.
        if (pieces.empty() || lastRun_ != token.run) {
            pieces.push_back({std::string(token.text), runs_[token.run].color, x_});
        } else {
            pieces.back().text += token.text;
        }
        lastRun_ = token.run;
        x_ += width;
        if (token.kind == TokenKind::Word) {
            // Spaces advance x but not the width: a word of 30 and a space of 5 leave width 30
            // until another word follows.
            line_.width = x_;
            hasWord_ = true;
        }
    }
    float x() const { return x_; }
    bool hasWord() const { return hasWord_; }
    bool empty() const { return line_.pieces.empty(); }

    void Finish(std::vector<LaidOutLine>& out) {
        // Trailing spaces take no room on a finished line.
        while (!line_.pieces.empty()) {
            std::string& text = line_.pieces.back().text;
            while (!text.empty() && text.back() == ' ') text.pop_back();
            if (!text.empty()) break;
            line_.pieces.pop_back();
        }
        // Pushes even an empty line, which is how blank lines survive.
        out.push_back(std::move(line_));
        line_ = {};
        x_ = 0.0f;
        hasWord_ = false;
    }

private:
    const std::vector<TextRun>& runs_;
    LaidOutLine line_;
    float x_ = 0.0f;
    bool hasWord_ = false;
    std::size_t lastRun_ = 0;
};

}  // namespace

std::vector<LaidOutLine> LayoutText(const std::vector<TextRun>& runs, float wrapWidth, const MeasureText& measure) {
    std::vector<LaidOutLine> lines;
    LineBuilder line(runs);
    bool wrapped = false;
    for (const Token& token : Tokenize(runs)) {
        if (token.kind == TokenKind::Newline) {
            line.Finish(lines);
            wrapped = false;
            continue;
        }
        // Spaces at a wrap are dropped, but those after a newline stay as indentation.
        if (token.kind == TokenKind::Space && wrapped && line.empty()) continue;
        const float width = measure(token.text);
        // At wrap width 100, a word of 30 at x 80 would reach 110 and moves down. Without an
        // earlier word it stays and overruns, since a new line would give it no more room.
        if (token.kind == TokenKind::Word && wrapWidth > 0.0f && line.hasWord() && line.x() + width > wrapWidth) {
            line.Finish(lines);
            wrapped = true;
        }
        line.Add(token, width);
    }
    // Even empty input yields one line.
    line.Finish(lines);
    return lines;
}

}  // namespace engine
