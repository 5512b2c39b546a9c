#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A row of pages, each as wide as the view, that the player swipes
// through; it always comes to rest on a whole page. A swipe faster than
// `fastSwipeThreshold` flips exactly one page in its direction, however
// far it went; a slower drag settles on the page nearest to where it was
// let go. The previous and next buttons step a page and are not
// interactable at the ends; the images under `pageIndicators` (one per
// page) show the current page in the active colour. The pages are the
// active children of `content`, which this view sizes and places. Put a
// RectMask on the same object to clip the pages to the view. It runs on
// unscaled time, so it works while the game is paused.
class PagingScrollView final : public Component, public PointerHandler, public LayoutController {
public:
    Ref<RectTransform> content;
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    Ref<Transform> pageIndicators;
    Color indicatorActiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color indicatorInactiveColor{1.0f, 1.0f, 1.0f, 0.35f};
    // Canvas units per second, averaged over the whole swipe.
    float fastSwipeThreshold = 1500.0f;
    // How quickly the view settles on its page (per second).
    float snapSpeed = 14.0f;
    int startingPage = 0;
    UiEventOf<int> onPageChanged;

    int currentPage() const { return page_; }
    int pageCount() const;
    // The scroll position in pages (0 the first page); fractional while moving.
    float position() const { return position_; }
    void GoToPage(int page);
    void NextPage() { GoToPage(page_ + 1); }
    void PreviousPage() { GoToPage(page_ - 1); }

    bool HandlesDrag() const override { return true; }
    bool OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void Start() override;
    void Update() override;
    void ArrangeChildren(const UiRect& rect) override;
    void RemapReferences(const CloneMap& map) override;

private:
    Vector2 ToLocalVector(Vector2 screenVector) const;
    void RefreshControls();

    int page_ = 0;
    float position_ = 0.0f;
    float pageWidth_ = 0.0f;
    bool dragging_ = false;
    int dragStartPage_ = 0;
};

}  // namespace engine
