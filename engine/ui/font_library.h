#pragma once

#include <set>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/texture.h"
#include "engine/ui/rich_text.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game's fonts (DejaVu Sans and its bold face from the data folder's
// fonts/). Each face is opened once and set to the pixel size asked for, so
// the font file's tables are held once, not once per size.
class FontLibrary {
public:
    static FontLibrary& Instance();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face at `pixelSize` until the next call; null (with one error line
    // per face, or per size the face refuses) when it cannot be had.
    TTF_Font* Get(int pixelSize, bool bold);

private:
    FontLibrary() = default;

    bool initialised_ = false;
    bool failed_[2] = {false, false};
    TTF_Font* faces_[2] = {nullptr, nullptr};
    int sizes_[2] = {0, 0};
    std::set<std::pair<int, bool>> refused_;
};

enum class HorizontalAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    // In pixels; zero or less: no wrapping.
    float wrapWidth = 0.0f;
    HorizontalAlign align = HorizontalAlign::Center;
    float lineSpacing = 1.0f;
    // For runs without a colour of their own.
    Color color;
    // A ring this many pixels wide drawn round every glyph in `outlineColor`,
    // under the text, so a label reads on any background; 0: none. The
    // bitmap grows by the width on every side.
    int outlinePixels = 0;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Lines of text drawn into an RGBA image, one image pixel a screen pixel,
// colours baked in (alpha from the glyphs only).
struct TextBitmap {
    std::shared_ptr<Texture> texture;
    int width = 0;
    int height = 0;
};

// The longest side of a label's bitmap, in pixels.
inline constexpr int kMaxTextBitmapSide = 4096;
// The widest outline a label's bitmap is drawn with, in pixels.
inline constexpr int kMaxTextOutlinePixels = 16;

// An empty bitmap for empty text or a missing font. Text beyond
// kMaxTextBitmapSide pixels either way is cut.
TextBitmap RasterizeText(const std::vector<TextRun>& runs, const TextStyle& style);

}  // namespace engine
