/*
 * Sizes and places the children of stack and grid groups. Layout runs in two steps: PrepareLayout
 * may fit the element to its content, then ArrangeChildren receives the resulting rectangle and
 * positions each child in it. Both steps take their children from LayoutChildren, so what is
 * measured is also what is placed. Children are laid out from the top down although y grows
 * upwards, hence the subtractions from the top edge.
 */
#include "engine/ui/layout_group.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Where a block of `size` starts inside `area` on one axis; `slot` 0 is
// the low end (left or bottom), 1 the middle, 2 the high end.
float Align(float areaMin, float areaLength, float size, int slot) {
    // A block of 40 in a length of 100 starts at 0, 30 or 60. One longer than the area gets a
    // negative offset and sticks out at the far end, at both ends, or at the low end.
    return areaMin + (areaLength - size) * 0.5f * static_cast<float>(slot);
}

// Puts a child's rectangle at a position in its parent's units, pinned to
// the parent's lower-left corner, pivot kept.
void PlaceChild(RectTransform& child, const UiRect& parent, Vector2 min, Vector2 size) {
    // With both anchors on the corner, sizeDelta is the child's full size and anchoredPosition
    // locates its pivot. A child 40 wide with pivot 0.5 and its left edge 10 from the parent's
    // gets x = 10 + 20 = 30.
    child.anchorMin = child.anchorMax = {0.0f, 0.0f};
    child.sizeDelta = size;
    child.anchoredPosition = min - parent.min + size * child.pivot;
}

}  // namespace

// Keeps the order of the transform's children, which is the order of placement. Inactive children
// and those without a RectTransform take up no slot.
std::vector<RectTransform*> LayoutChildren(const Component& group) {
    std::vector<RectTransform*> out;
    for (Transform* child : group.transform()->children()) {
        GameObject* object = child->gameObject();
        if (!object->activeSelf()) continue;
        if (auto* rt = object->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

float StackLayoutGroup::ContentLength(const std::vector<RectTransform*>& children) const {
    const int axis = vertical_ ? 1 : 0;
    float length = 0.0f;
    for (const RectTransform* child : children) length += child->sizeDelta[axis];
    // The gaps number one less than the children: three of 50 with spacing 10 make 170. The test
    // matters because size() is unsigned and would wrap round when 1 is taken from zero.
    if (!children.empty()) length += spacing * static_cast<float>(children.size() - 1);
    return length + (vertical_ ? padding.top + padding.bottom : padding.left + padding.right);
}

void StackLayoutGroup::PrepareLayout() {
    if (!fitContent) return;
    auto* own = gameObject()->GetComponent<RectTransform>();
    if (!own) return;
    const int axis = vertical_ ? 1 : 0;
    // Fitting needs a fixed length on this axis: the anchors meet there.
    own->anchorMax[axis] = own->anchorMin[axis];
    own->sizeDelta[axis] = ContentLength(LayoutChildren(*this));
}

void StackLayoutGroup::ArrangeChildren(const UiRect& rect) {
    const std::vector<RectTransform*> children = LayoutChildren(*this);
    const UiRect area{{rect.min.x + padding.left, rect.min.y + padding.bottom},
                      {rect.max.x - padding.right, rect.max.y - padding.top}};
    // The alignment's value counts through a three by three grid from the upper left: 5 gives
    // column 2 (right) and row 1 (middle).
    const int column = static_cast<int>(childAlignment) % 3;
    const int row = 2 - static_cast<int>(childAlignment) / 3;  // 0 bottom, 2 top
    // ContentLength includes the padding, but the area has already lost it, so it is taken off
    // again. For a vertical stack of 100 in an area of 200, middle alignment then starts the
    // cursor at 50.
    const float content = ContentLength(children) - (vertical_ ? padding.top + padding.bottom : padding.left + padding.right);
    // Distance along the axis from the start (top or left) of the area.
    float cursor = vertical_ ? (area.height() - content) * 0.5f * static_cast<float>(2 - row)
                             : (area.width() - content) * 0.5f * static_cast<float>(column);
    for (RectTransform* child : children) {
        Vector2 size = child->sizeDelta;
        if (controlChildSize) {
            if (vertical_) size.x = area.width();
            else size.y = area.height();
        }
        Vector2 min;
        if (vertical_) {
            // The cursor runs down from the top edge, and the child's own height comes off too
            // because `min` is its lower corner.
            min = {Align(area.min.x, area.width(), size.x, column), area.max.y - cursor - size.y};
            cursor += size.y + spacing;
        } else {
            min = {area.min.x + cursor, Align(area.min.y, area.height(), size.y, row)};
            cursor += size.x + spacing;
        }
        // Takes the full rectangle, not the padded area: `min` already includes the padding, and
        // children are pinned to the parent's real corner.
        PlaceChild(*child, rect, min, size);
    }
}

int GridLayoutGroup::ColumnsFor(float width) const {
    if (columns > 0) return columns;
    // One extra gap is added because n cells have only n - 1 gaps between them. A usable width of
    // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The lower bounds below
    // prevent a division by zero and a row of no columns.
    const float usable = width - padding.left - padding.right + spacing.x;
    return std::max(1, static_cast<int>(std::floor(usable / std::max(1.0f, cellSize.x + spacing.x))));
}

void GridLayoutGroup::PrepareLayout() {
    if (!fitContent) return;
    auto* own = gameObject()->GetComponent<RectTransform>();
    if (!own) return;
    const int count = static_cast<int>(LayoutChildren(*this).size());
    // Without a fixed column count the width of the last layout decides the rows.
    const int perRow = columns > 0 ? columns : lastColumns_;
    // Rounds up: 7 children at 3 to a row need 3 rows, and none need 0.
    const int rows = (count + perRow - 1) / perRow;
    own->anchorMax.y = own->anchorMin.y;
    own->sizeDelta.y = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
                       static_cast<float>(std::max(0, rows - 1)) * spacing.y;
}

void GridLayoutGroup::ArrangeChildren(const UiRect& rect) {
    const std::vector<RectTransform*> children = LayoutChildren(*this);
    const UiRect area{{rect.min.x + padding.left, rect.min.y + padding.bottom},
                      {rect.max.x - padding.right, rect.max.y - padding.top}};
    const int perRow = ColumnsFor(rect.width());
    // Kept for PrepareLayout, which runs before the width is known.
    lastColumns_ = perRow;
    const int count = static_cast<int>(children.size());
    const int rows = (count + perRow - 1) / perRow;
    // The block is as wide as its fullest row, so a shorter last row starts at the block's left
    // edge and is not aligned by itself.
    const int usedColumns = std::min(count, perRow);
    const Vector2 block(static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(std::max(0, usedColumns - 1)) * spacing.x,
                        static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * spacing.y);
    const int column = static_cast<int>(childAlignment) % 3;
    const int row = 2 - static_cast<int>(childAlignment) / 3;
    const float left = Align(area.min.x, area.width(), block.x, column);
    // Align returns the block's low edge; adding its height gives the top, from which the rows
    // descend.
    const float top = Align(area.min.y, area.height(), block.y, row) + block.y;
    for (int i = 0; i < count; ++i) {
        const Vector2 cell(static_cast<float>(i % perRow), static_cast<float>(i / perRow));
        // With 3 to a row, child 4 is in cell (1, 1): one cell and gap from the left, its lower
        // edge two cells and one gap below the top.
        const Vector2 min(left + cell.x * (cellSize.x + spacing.x), top - (cell.y + 1.0f) * cellSize.y - cell.y * spacing.y);
        PlaceChild(*children[i], rect, min, cellSize);
    }
}

}  // namespace engine
