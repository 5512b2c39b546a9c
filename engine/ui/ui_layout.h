#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Canvas;
class GameObject;
class Transform;

// One graphic as the latest layout placed it, in drawing order.
struct UiElement {
    Ref<Graphic> graphic;
    UiRect rect;  // its own units
    Affine2 toScreen;
    UiRect clip;  // screen pixels
    Color tint;
    bool hittable = false;
};

// Walks the canvases' trees once: runs the layout controllers, works out
// every RectTransform's rectangle and screen placement, and lists the
// graphics with their clip, tint and whether touches can hit them.
class UiLayout {
public:
    // `canvases` in drawing order; a canvas inside another one is skipped
    // here (the outer one draws it).
    void Run(const std::vector<Canvas*>& canvases, int width, int height);
    const std::vector<UiElement>& elements() const { return elements_; }
    // The topmost hittable element under a screen point, or null.
    const UiElement* HitAt(Vector2 screen) const;

private:
    struct Inherited {
        UiRect rect;
        Affine2 toScreen;
        UiRect clip;
        Color tint;
        bool blocksRaycasts = true;
    };
    void Visit(Transform& node, const Inherited& parent, bool isCanvasRoot);

    std::vector<UiElement> elements_;
};

// Runs PrepareLayout of the object's enabled layout controllers.
void PrepareLayoutOf(GameObject& object);

}  // namespace engine
