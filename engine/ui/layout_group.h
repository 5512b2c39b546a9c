#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the active children that have a RectTransform one after another,
// from the top (vertical) or the left (horizontal), `spacing` apart,
// keeping each child's own size. The block of children sits in the padded
// area by `childAlignment`. `controlChildSize` stretches each child across
// the other axis; `fitContent` grows or shrinks this element along its axis
// to hold them all (a scrolling list's content).
class StackLayoutGroup : public Component, public LayoutController {
public:
    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperCenter;
    bool controlChildSize = false;
    bool fitContent = false;

    void PrepareLayout() override;
    void ArrangeChildren(const UiRect& rect) override;

protected:
    explicit StackLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    float ContentLength(const std::vector<RectTransform*>& children) const;
    bool vertical_;
};

class VerticalLayoutGroup final : public StackLayoutGroup {
public:
    VerticalLayoutGroup() : StackLayoutGroup(true) {}
};

class HorizontalLayoutGroup final : public StackLayoutGroup {
public:
    HorizontalLayoutGroup() : StackLayoutGroup(false) {}
};

// Places the active children in cells of `cellSize`, row by row from the
// top-left, `columns` to a row (0: as many as fit the width).
class GridLayoutGroup final : public Component, public LayoutController {
public:
    Padding padding;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    int columns = 0;
    TextAnchor childAlignment = TextAnchor::UpperCenter;
    // Grows or shrinks this element's height to hold every row.
    bool fitContent = false;

    void PrepareLayout() override;
    void ArrangeChildren(const UiRect& rect) override;

private:
    int ColumnsFor(float width) const;
    int lastColumns_ = 1;
};

// The children a layout group places, in order.
std::vector<RectTransform*> LayoutChildren(const Component& group);

}  // namespace engine
