/*
 * Opens the two font faces on demand and turns styled runs of text into RGBA textures.
 * RasterizeText asks FontLibrary for a face at the wanted size, has LayoutText break the runs into
 * lines using that face's own measurements, and composites each piece's glyphs into one image,
 * adding the outline last if the style has one. The faces are shared state: Get resizes a face in
 * place, so measuring and drawing must finish before anyone asks for that face at another size.
 * Failures come back as a null font or an empty bitmap.
 */
#include "engine/ui/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/ui/text_layout.h"

namespace engine {

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

// Faces are closed before TTF_Quit shuts down the library they belong to, and TTF_Quit runs only
// if TTF_Init succeeded here.
FontLibrary::~FontLibrary() {
    for (TTF_Font* font : faces_) {
        if (font) TTF_CloseFont(font);
    }
    if (initialised_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    const int face = bold ? 1 : 0;
    // A face that failed to open stays failed for good, while a refused size blocks only that size
    // and weight; neither is tried or logged again.
    if (failed_[face] || refused_.contains({pixelSize, bold})) return nullptr;
    if (!initialised_) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Text cannot be drawn: ") + TTF_GetError());
            // Without the library neither face can work, so both are marked and the error is
            // logged once.
            failed_[0] = failed_[1] = true;
            return nullptr;
        }
        initialised_ = true;
    }
    // A reference, so opening the font below also stores it in faces_.
    TTF_Font*& font = faces_[face];
    if (!font) {
        const std::string path = DataFolder::Join(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
        font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) {
            Log::Error("Cannot open the font " + path + ": " + TTF_GetError());
            failed_[face] = true;
            return nullptr;
        }
        sizes_[face] = pixelSize;
    }
    // Opening already set the size, so this runs only on a change: asking for 32, 32 and 48 opens
    // once and resizes once. On a refusal sizes_ keeps the old value.
    if (sizes_[face] != pixelSize) {
        if (TTF_SetFontSize(font, pixelSize) != 0) {
            Log::Error("The font cannot be set to " + std::to_string(pixelSize) + " pixels: " + TTF_GetError());
            refused_.insert({pixelSize, bold});
            return nullptr;
        }
        sizes_[face] = pixelSize;
    }
    return font;
}

namespace {

float Measure(TTF_Font* font, std::string_view text) {
    int w = 0;
    int h = 0;
    // A string_view need not end in a zero byte, which TTF_SizeUTF8 relies on.
    const std::string copy(text);
    TTF_SizeUTF8(font, copy.c_str(), &w, &h);
    return static_cast<float>(w);
}

// Lays `color` over the image through the glyph coverage of `surface`.
void Composite(std::vector<std::uint8_t>& image, int imageWidth, int imageHeight, SDL_Surface* surface, int left,
               int top, const Color& color) {
    SDL_LockSurface(surface);
    const auto* rows = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        const int iy = top + y;
        if (iy < 0 || iy >= imageHeight) continue;
        // Rows are found through pitch, which is in bytes, because a surface row may be padded
        // beyond its w pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const int ix = left + x;
            if (ix < 0 || ix >= imageWidth) continue;
            // The top byte of an ARGB8888 pixel is the glyph coverage; the glyphs are rendered
            // white, so the colour comes from `color` alone.
            const float a = static_cast<float>(row[x] >> 24) / 255.0f * color.a;
            if (a <= 0.0f) continue;
            std::uint8_t* px = &image[(static_cast<std::size_t>(iy) * imageWidth + ix) * 4];
            const float below = static_cast<float>(px[3]) / 255.0f;
            // Source-over blending with colours that are not premultiplied: 0.5 over a pixel of
            // alpha 0.5 gives 0.75, and the new colour weighs 0.5 / 0.75, two thirds. The skip
            // above keeps this divisor over zero.
            const float out = a + below * (1.0f - a);
            const float channels[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c) {
                const float mixed = (channels[c] * a + static_cast<float>(px[c]) / 255.0f * below * (1.0f - a)) / out;
                px[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
            }
            px[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
        }
    }
    SDL_UnlockSurface(surface);
}

// A piece of text no wider than the bitmap can be at any readable size (a
// glyph is at least a pixel wide), cut on a UTF-8 character boundary.
std::string FitsBitmap(const std::string& text) {
    // The loop steps back while the first byte left out is a continuation byte (10xxxxxx): if byte
    // 4096 is the second of a two-byte character, the cut moves to 4095.
    std::size_t cut = std::min<std::size_t>(text.size(), kMaxTextBitmapSide);
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

// Draws a ring of `pixels` round the coverage of `text` (width x height, RGBA)
// in `color`, under it, into a bitmap `pixels` larger on every side. A pixel
// of the ring takes the strongest coverage within the ring's radius, faded
// over its last pixel so the ring's edge is as smooth as the glyphs'.
std::vector<std::uint8_t> Outlined(const std::vector<std::uint8_t>& text, int width, int height, int pixels,
                                   const Color& color) {
    const int outWidth = width + 2 * pixels;
    const int outHeight = height + 2 * pixels;
    struct Tap {
        int dx;
        int dy;
        float weight;
    };
    std::vector<Tap> disc;
    // With pixels 2 the radius is 2.5: a tap at (2,0) weighs 0.5, one at (2,1) about 0.26, and the
    // corner (2,2), 2.83 away, is left out of the disc.
    const float radius = static_cast<float>(pixels) + 0.5f;
    for (int dy = -pixels; dy <= pixels; ++dy) {
        for (int dx = -pixels; dx <= pixels; ++dx) {
            const float weight = std::clamp(radius - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
            if (weight > 0.0f) disc.push_back({dx, dy, weight});
        }
    }
    // Positions outside the text count as empty, since the loops below sample beyond its edges for
    // the added margin.
    const auto coverage = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return static_cast<float>(text[(static_cast<std::size_t>(y) * width + x) * 4 + 3]) / 255.0f;
    };
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            const int tx = x - pixels;
            const int ty = y - pixels;
            float ring = 0.0f;
            for (const Tap& tap : disc) ring = std::max(ring, coverage(tx + tap.dx, ty + tap.dy) * tap.weight);
            ring *= color.a;
            const float a = coverage(tx, ty);
            // The text lies over the ring: where its coverage is 0.5 and the ring is full, the
            // pixel is opaque, half text colour and half ring colour.
            const float alpha = a + ring * (1.0f - a);
            std::uint8_t* px = &out[(static_cast<std::size_t>(y) * outWidth + x) * 4];
            // Coverage above zero proves that tx and ty lie inside the text, so the pointer is
            // formed only then.
            const std::uint8_t* in =
                a > 0.0f ? &text[(static_cast<std::size_t>(ty) * width + tx) * 4] : nullptr;
            const float ringColour[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c) {
                const float over = in ? static_cast<float>(in[c]) / 255.0f : 0.0f;
                // A fully transparent pixel takes the ring's colour, which avoids dividing by zero
                // and keeps filtered edges from picking up another colour.
                const float mixed = alpha > 0.0f ? (over * a + ringColour[c] * ring * (1.0f - a)) / alpha : ringColour[c];
                px[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
            }
            px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
        }
    }
    return out;
}

}  // namespace

TextBitmap RasterizeText(const std::vector<TextRun>& runs, const TextStyle& style) {
    TTF_Font* font = style.pixelSize > 0 ? FontLibrary::Instance().Get(style.pixelSize, style.bold) : nullptr;
    if (!font || runs.empty()) return {};
    const std::vector<LaidOutLine> lines =
        LayoutText(runs, style.wrapWidth, [font](std::string_view text) { return Measure(font, text); });
    float widest = 0.0f;
    for (const LaidOutLine& line : lines) widest = std::max(widest, line.width);
    const int lineSkip = static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing));
    // A label's bitmap is at most kMaxTextBitmapSide on each side: what lies
    // beyond is cut, so a runaway text cannot take the memory.
    const int outline = style.outlineColor.a > 0.0f ? std::clamp(style.outlinePixels, 0, kMaxTextOutlinePixels) : 0;
    // The ring's margins come out of the limit, so the finished bitmap still fits: an outline of
    // 16 leaves the text 4096 - 32 = 4064 pixels.
    const int side = kMaxTextBitmapSide - 2 * outline;
    const int width = static_cast<int>(std::min<float>(std::ceil(widest), static_cast<float>(side)));
    // The last line needs only the font's height, not a full skip: three lines with skip 40 and
    // height 38 take 118. The sum is 64-bit because a very long text could overflow an int before
    // it is cut.
    const long long fullHeight = static_cast<long long>(lineSkip) * static_cast<long long>(lines.size() - 1) + TTF_FontHeight(font);
    const int height = static_cast<int>(std::min<long long>(fullHeight, side));
    if (width <= 0 || height <= 0) return {};

    // Transparent pixels carry the default colour so filtering never darkens edges.
    std::vector<std::uint8_t> image(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t base[3] = {static_cast<std::uint8_t>(std::lround(style.color.r * 255.0f)),
                                  static_cast<std::uint8_t>(std::lround(style.color.g * 255.0f)),
                                  static_cast<std::uint8_t>(std::lround(style.color.b * 255.0f))};
    for (std::size_t i = 0; i < image.size(); i += 4) std::copy(base, base + 3, &image[i]);

    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (static_cast<long long>(l) * lineSkip >= height) break;
        const LaidOutLine& line = lines[l];
        // Negative when the line is wider than the cut bitmap; a centred or right-aligned line
        // then starts left of it, and Composite drops the pixels outside.
        const float slack = static_cast<float>(width) - line.width;
        const float indent = style.align == HorizontalAlign::Left ? 0.0f
                             : style.align == HorizontalAlign::Center ? std::floor(slack * 0.5f)
                                                                      : slack;
        for (const LaidOutPiece& piece : line.pieces) {
            if (indent + piece.x >= static_cast<float>(width)) break;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, FitsBitmap(piece.text).c_str(), white);
            if (!glyphs) continue;
            SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? glyphs
                                    : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                // The style's alpha is replaced by 1, so fading a label does not alter its bitmap;
                // a run's own colour keeps its alpha.
                const Color color = piece.color.value_or(Color{style.color.r, style.color.g, style.color.b, 1.0f});
                Composite(image, width, height, argb, static_cast<int>(std::lround(indent + piece.x)),
                          static_cast<int>(l) * lineSkip, color);
                // Only a converted copy is freed here; otherwise argb is glyphs itself, which is
                // freed once below.
                if (argb != glyphs) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(glyphs);
        }
    }
    // The ring is added after all the glyphs are in place, so one glyph's outline cannot cover its
    // neighbour.
    if (outline > 0) {
        image = Outlined(image, width, height, outline, style.outlineColor);
        return {std::make_shared<Texture>("text", width + 2 * outline, height + 2 * outline, std::move(image)),
                width + 2 * outline, height + 2 * outline};
    }
    return {std::make_shared<Texture>("text", width, height, std::move(image)), width, height};
}

}  // namespace engine
