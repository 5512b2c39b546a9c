/*
 * Finds a screen bounding box by mapping all four corners, because under rotation a different
 * corner may be the extreme one on each axis.
 */
#include "engine/ui/ui_geometry.h"

namespace engine {

UiRect BoundsOnScreen(const UiRect& local, const Affine2& toScreen) {
    const Vector2 corners[] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    UiRect out{toScreen.Apply(corners[0]), toScreen.Apply(corners[0])};
    for (const Vector2& c : corners) {
        const Vector2 p = toScreen.Apply(c);
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

}  // namespace engine
