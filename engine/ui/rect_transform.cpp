/*
 * Converts edge offsets into size and position, and resolves the anchors against a parent
 * rectangle.
 */
#include "engine/ui/rect_transform.h"

namespace engine {

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    sizeDelta = max - min;
    // Uses the sizeDelta set just above: offsets 10 and -10 with pivot 0.5 give size -20 and
    // position 0.
    anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::StretchToParent() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
}

UiRect RectTransform::PlaceIn(const UiRect& parent, Vector2* pivotPoint) const {
    const Vector2 lowAnchor = parent.At(anchorMin);
    const Vector2 highAnchor = parent.At(anchorMax);
    // A negative sizeDelta beyond the anchored area gives an empty rectangle, not an inverted one.
    const Vector2 size = glm::max(highAnchor - lowAnchor + sizeDelta, Vector2(0.0f));
    const Vector2 pivotAt = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition;
    if (pivotPoint) *pivotPoint = pivotAt;
    const Vector2 min = pivotAt - size * pivot;
    return {min, min + size};
}

}  // namespace engine
