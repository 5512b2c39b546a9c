/*
 * Walks each outermost canvas's tree depth first, turning parent rectangles into screen placements
 * and appending enabled graphics to one flat list. Clip, tint and raycast blocking pass down by
 * value, so a change made at one object reaches its descendants but not its siblings. HitAt reads
 * the same list backwards, so its answer is only as fresh as the latest Run.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

template <class T, class Fn>
void ForEachEnabled(const GameObject& object, Fn&& fn) {
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) fn(*typed);
    }
}

// The element's own frame: pivot at the origin, then the Transform's offset, turn and scale.
Affine2 LocalFrame(const Transform& t, Vector2 pivotPoint) {
    const Vector3 offset = t.localPosition();
    const Vector3 scale = t.localScale();
    glm::mat2 linear(scale.x, 0.0f, 0.0f, scale.y);
    const Quaternion q = t.localRotation();
    if (q.w < 1.0f) {
        const float angle = glm::radians(t.localEulerAngles().z);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Scale is applied before the turn. At 90 degrees c is 0 and s is 1, so the local x axis
        // ends up pointing up the screen.
        linear = glm::mat2(c, s, -s, c) * linear;
    }
    return {linear, pivotPoint + Vector2(offset.x, offset.y)};
}

}  // namespace

void PrepareLayoutOf(GameObject& object) {
    ForEachEnabled<LayoutController>(object, [](LayoutController& c) { c.PrepareLayout(); });
}

void UiLayout::Run(const std::vector<Canvas*>& canvases, int width, int height) {
    elements_.clear();
    const UiRect screen{{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}};
    for (Canvas* canvas : canvases) {
        const Transform* parent = canvas->transform()->parent();
        if (parent && parent->gameObject()->GetComponentInParent<Canvas>()) continue;
        const float scale = canvas->ScaleFor(width, height);
        Inherited root;
        // A screen 1920 pixels wide at scale 2 gives a root 960 units wide; toScreen multiplies by
        // 2 to get back to pixels.
        root.rect = {{0.0f, 0.0f}, screen.max / scale};
        root.toScreen = {glm::mat2(scale), Vector2(0.0f)};
        root.clip = screen;
        Visit(*canvas->transform(), root, true);
    }
}

void UiLayout::Visit(Transform& node, const Inherited& parent, bool isCanvasRoot) {
    GameObject& object = *node.gameObject();
    if (!object.activeInHierarchy()) return;
    Inherited here = parent;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        // A canvas root keeps the rectangle Run gave it, so its own anchors and Transform do not
        // move it.
        if (!isCanvasRoot) {
            PrepareLayoutOf(object);
            Vector2 pivotPoint;
            const UiRect placed = rt->PlaceIn(parent.rect, &pivotPoint);
            here.toScreen = parent.toScreen * LocalFrame(node, pivotPoint);
            // Taking the pivot away puts the local origin on it, so rotation and scale act about
            // the pivot. LocalFrame has already put the pivot into the offset.
            here.rect = {placed.min - pivotPoint, placed.max - pivotPoint};
        }
        rt->SetLayoutResult(here.rect, here.toScreen);
    }
    // Must come before the child loop, since the children are placed from what the controllers set
    // here.
    ForEachEnabled<LayoutController>(object, [&](LayoutController& c) { c.ArrangeChildren(here.rect); });
    ForEachEnabled<CanvasGroup>(object, [&](CanvasGroup& group) {
        here.tint.a *= std::clamp(group.alpha, 0.0f, 1.0f);
        here.blocksRaycasts = here.blocksRaycasts && group.blocksRaycasts;
    });
    ForEachEnabled<Selectable>(object, [&](Selectable& s) { here.tint = Multiply(here.tint, s.StateTint()); });
    ForEachEnabled<Graphic>(object, [&](Graphic& g) {
        elements_.push_back({Ref<Graphic>(&g), here.rect, here.toScreen, here.clip, here.tint,
                             here.blocksRaycasts && g.raycastTarget});
    });
    // Comes after the object's own graphics are listed, so a mask clips its descendants and not
    // the graphic beside it.
    ForEachEnabled<RectMask>(object, [&](RectMask&) {
        here.clip = here.clip.Intersect(BoundsOnScreen(here.rect, here.toScreen));
    });
    // By index: a layout controller may switch objects on or off below.
    for (int i = 0; i < node.childCount(); ++i) Visit(*node.GetChild(i), here, false);
}

const UiElement* UiLayout::HitAt(Vector2 screen) const {
    // Later elements are drawn over earlier ones, so the first match from the end is the topmost.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->hittable || !it->graphic || !it->clip.Contains(screen)) continue;
        if (it->rect.Contains(it->toScreen.Inverse().Apply(screen))) return &*it;
    }
    return nullptr;
}

}  // namespace engine
