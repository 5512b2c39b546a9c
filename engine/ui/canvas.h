#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// The root of a tree of interface elements, drawn over the 3D scene in
// screen space. The layout is made for `referenceResolution` and scaled to
// the screen: `matchWidthOrHeight` 0 keeps the reference width across the
// screen, 1 keeps the reference height, values between blend the two
// (logarithmically, so halfway treats growing and shrinking alike). Phones
// only get taller than the reference, so keeping the width is the default:
// full-width bars stay on screen and tall screens get more room.
// Canvases draw in ascending `sortingOrder`, later ones on top; a canvas
// inside another canvas is simply part of the outer one.
class Canvas final : public Component {
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit on a width x height screen.
    float ScaleFor(int width, int height) const;

    void OnEnable() override;
    void OnDisable() override;
};

// Fades and gates a whole subtree: its alpha multiplies every colour below
// it; without `interactable` no control below takes input; without
// `blocksRaycasts` nothing below can be hit at all (touches pass through).
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the drawing and the hit testing of its descendants to its own rectangle.
class RectMask final : public Component {};

}  // namespace engine
