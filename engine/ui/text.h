#pragma once

#include <string>
#include <vector>

#include "engine/ui/font_library.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label. `fontSize` is in canvas units; the text is drawn at the
// screen's own pixel size, so it stays sharp on every screen. With `wrap`
// long lines break between words at the rectangle's width; text taller
// than the rectangle runs over it (set a RectMask to cut it). With
// `richText` the inline tag `<color=#RRGGBB>…</color>` colours parts of it.
// An `outlineColor` with some alpha and an `outlineWidth` (canvas units, at
// least one screen pixel) ring every glyph, so a label over the 3D world
// reads on a bright sky as on a dark road. Labels let touches through unless
// `raycastTarget` is set.
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    bool richText = true;
    float lineSpacing = 1.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;

    void Populate(UiDrawList& out, const UiRect& rect, const Affine2& toScreen, const Color& tint) override;

    // The runs the text is drawn as.
    std::vector<TextRun> Runs() const;
    // The drawn text's size in canvas units, as of the last frame drawn,
    // without its outline.
    Vector2 renderedSize() const { return renderedSize_; }

private:
    std::string rasterText_;
    bool rasterRich_ = false;
    TextStyle rasterStyle_;
    TextBitmap bitmap_;
    Vector2 renderedSize_{0.0f};
};

}  // namespace engine
