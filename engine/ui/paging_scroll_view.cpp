/*
 * Scrolls a row of pages and settles on one of them. page_ is the chosen page and position_ the
 * visible scroll, measured in pages: a drag moves position_ directly, letting go picks page_, and
 * Update eases one towards the other. ArrangeChildren turns position_ into the content's offset
 * and records the page width, which drags need to convert movement into pages.
 */
#include "engine/ui/paging_scroll_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"

namespace engine {

int PagingScrollView::pageCount() const {
    return content ? static_cast<int>(LayoutChildren(*content).size()) : 0;
}

void PagingScrollView::GoToPage(int page) {
    // The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs bounds
    // in order.
    const int clamped = std::clamp(page, 0, std::max(0, pageCount() - 1));
    // Settling back on the same page raises no event; Update still eases the position home.
    if (clamped == page_) return;
    page_ = clamped;
    RefreshControls();
    onPageChanged.Invoke(page_);
}

void PagingScrollView::Start() {
    // The listeners hold a Ref instead of `this` and test it on each click, because a button may
    // outlast the view.
    const Ref<PagingScrollView> self(this);
    if (Button* previous = previousButton.get()) {
        previous->onClick.AddListener([self] {
            if (self) self->PreviousPage();
        });
    }
    if (Button* next = nextButton.get()) {
        next->onClick.AddListener([self] {
            if (self) self->NextPage();
        });
    }
    // Set directly, not through GoToPage, so the view opens on its page without scrolling or
    // raising onPageChanged.
    page_ = std::clamp(startingPage, 0, std::max(0, pageCount() - 1));
    position_ = static_cast<float>(page_);
    RefreshControls();
}

Vector2 PagingScrollView::ToLocalVector(Vector2 screenVector) const {
    const auto* own = gameObject()->GetComponent<RectTransform>();
    return own ? own->localToScreen().Inverse().ApplyVector(screenVector) : screenVector;
}

bool PagingScrollView::OnBeginDrag(const PointerEventData&) {
    // The width is zero until the first layout, and OnDrag divides by it.
    if (pageCount() == 0 || pageWidth_ <= 0.0f) return false;
    dragging_ = true;
    dragStartPage_ = page_;
    return true;
}

void PagingScrollView::OnDrag(const PointerEventData& data) {
    if (!dragging_ || pageWidth_ <= 0.0f) return;
    const float last = static_cast<float>(std::max(0, pageCount() - 1));
    // Moving the finger left advances the pages: -200 units on a page 800 wide adds 0.25.
    position_ = std::clamp(position_ - ToLocalVector(data.delta).x / pageWidth_, 0.0f, last);
}

void PagingScrollView::OnEndDrag(const PointerEventData& data) {
    if (!dragging_) return;
    dragging_ = false;
    const float swipe = ToLocalVector(data.position - data.pressPosition).x;
    // The floor avoids dividing by zero when press and release share a time. A swipe of -400 units
    // in 0.2 seconds is 2000 per second, over the default threshold, so it goes one page on from
    // where the drag began.
    const float duration = std::max(data.time - data.pressTime, 1e-3f);
    if (swipe != 0.0f && std::abs(swipe) / duration >= fastSwipeThreshold) {
        GoToPage(dragStartPage_ + (swipe < 0.0f ? 1 : -1));
    } else {
        GoToPage(static_cast<int>(std::lround(position_)));
    }
}

void PagingScrollView::Update() {
    if (dragging_) return;
    const float target = static_cast<float>(page_);
    // The exponential makes the easing independent of frame rate: at the default speed about a
    // quarter of the distance is left after 0.1 seconds, however many frames that took.
    position_ += (target - position_) * (1.0f - std::exp(-snapSpeed * Time::unscaledDeltaTime));
    if (std::abs(target - position_) < 1e-3f) position_ = target;
}

void PagingScrollView::ArrangeChildren(const UiRect& rect) {
    pageWidth_ = rect.width();
    if (!content) return;
    const std::vector<RectTransform*> pages = LayoutChildren(*content);
    content->anchorMin = {0.0f, 0.0f};
    content->anchorMax = {0.0f, 1.0f};
    content->pivot = {0.0f, 0.5f};
    content->sizeDelta = {pageWidth_ * static_cast<float>(pages.size()), 0.0f};
    // At position 1.5 with pages 800 wide, the content sits 1200 to the left.
    content->anchoredPosition = {-position_ * pageWidth_, 0.0f};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        RectTransform& page = *pages[i];
        page.anchorMin = {0.0f, 0.0f};
        page.anchorMax = {0.0f, 1.0f};
        page.pivot = {0.0f, 0.5f};
        page.sizeDelta = {pageWidth_, 0.0f};
        page.anchoredPosition = {pageWidth_ * static_cast<float>(i), 0.0f};
    }
    // The number of active pages may have changed since the last pass, which affects the next
    // button.
    RefreshControls();
}

void PagingScrollView::RefreshControls() {
    const int count = pageCount();
    if (Button* previous = previousButton.get()) previous->interactable = page_ > 0;
    if (Button* next = nextButton.get()) next->interactable = page_ < count - 1;
    if (Transform* indicators = pageIndicators.get()) {
        for (int i = 0; i < indicators->childCount(); ++i) {
            if (auto* icon = indicators->GetChild(i)->gameObject()->GetComponent<Image>()) {
                icon->SetColor(i == page_ ? indicatorActiveColor : indicatorInactiveColor);
            }
        }
    }
}

// Each Ref member of the class needs a line here, or it is left out of the remapping.
void PagingScrollView::RemapReferences(const CloneMap& map) {
    content.Remap(map);
    previousButton.Remap(map);
    nextButton.Remap(map);
    pageIndicators.Remap(map);
}

}  // namespace engine
