/*
 * Describes the interface components to the type registry: a name for each type, and under it the
 * names and member pointers of the fields it exposes. RegisterUiTypes is the entry point and goes
 * through enumerations, then layout types, then widgets, so the enumerations are registered ahead
 * of the types whose fields use them. Fields shared by several types are added by templates, so
 * each shared list is written once. The name strings are independent of the C++ identifiers:
 * renaming a member leaves its registered name as it was.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/serialize/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/paging_scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_codecs.h"

namespace engine {

namespace {

// Graphic keeps its colour behind SetColor for the fade tweens; the editor
// field reads and writes the same member.
struct GraphicFields : Graphic {
    using Graphic::color_;
};

template <class T>
void AddGraphicFields(TypeBuilder<T>& builder) {
    // Naming color_ through GraphicFields passes the protected access check, yet the pointer's
    // type is still a member of Graphic, so it applies to an Image or a Text. No GraphicFields
    // object is ever made. Writes through this pointer bypass SetColor, so any work added to that
    // setter would not run for them.
    builder.Field("color", &GraphicFields::color_).Field("raycastTarget", &T::raycastTarget);
}

// Takes a builder already opened by Register and adds to it, so the caller can go on with the
// type's own fields. Button and Slider both use it.
template <class T>
void AddSelectableFields(TypeBuilder<T>& builder) {
    builder.Field("interactable", &T::interactable)
        .Field("normalColor", &T::normalColor)
        .Field("pressedColor", &T::pressedColor)
        .Field("disabledColor", &T::disabledColor);
}

// Both stack groups inherit these fields from StackLayoutGroup and differ only in the direction
// their constructors fix, so the direction is not a field and the registered name decides which
// one is made. A field added to the base class needs just one new line here.
template <class T>
void RegisterStackLayout(TypeRegistry& registry, const char* name) {
    registry.Register<T>(name)
        .Field("padding", &T::padding)
        .Field("spacing", &T::spacing)
        .Field("childAlignment", &T::childAlignment)
        .Field("controlChildSize", &T::controlChildSize)
        .Field("fitContent", &T::fitContent);
}

// Enumerators are listed by hand: one added to an enum has no registered name until it gets a line
// here.
void RegisterEnums(TypeRegistry& registry) {
    registry.Enum<TextAnchor>("TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    registry.Enum<ImageType>("ImageType")
        .Value("Simple", ImageType::Simple)
        .Value("Sliced", ImageType::Sliced)
        .Value("Filled", ImageType::Filled);
    registry.Enum<FillMethod>("FillMethod")
        .Value("Horizontal", FillMethod::Horizontal)
        .Value("Vertical", FillMethod::Vertical)
        .Value("Radial360", FillMethod::Radial360);
}

void RegisterLayout(TypeRegistry& registry) {
    registry.Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // It has no fields; its presence on an object is all that matters.
    registry.Register<RectMask>("RectMask");
    // Only the placement inputs are exposed. The rectangle and the screen transform are results
    // that SetLayoutResult overwrites, so they are left out.
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // Not a component but a plain struct, registered because the layout groups below hold one by
    // value as their padding field.
    registry.Register<Padding>("Padding")
        .Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
    RegisterStackLayout<VerticalLayoutGroup>(registry, "VerticalLayoutGroup");
    RegisterStackLayout<HorizontalLayoutGroup>(registry, "HorizontalLayoutGroup");
    // Here spacing is a Vector2, with a separate gap for each axis, where the stack groups have a
    // single float.
    registry.Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", &GridLayoutGroup::padding)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("columns", &GridLayoutGroup::columns)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("fitContent", &GridLayoutGroup::fitContent);
    // Only settings and references are exposed; the current page, the scroll position and the drag
    // state belong to the running view. The two methods take no arguments and both end in
    // GoToPage, so a step made by name behaves like one made from code.
    registry.Register<PagingScrollView>("PagingScrollView")
        .Field("content", &PagingScrollView::content)
        .Field("previousButton", &PagingScrollView::previousButton)
        .Field("nextButton", &PagingScrollView::nextButton)
        .Field("pageIndicators", &PagingScrollView::pageIndicators)
        .Field("indicatorActiveColor", &PagingScrollView::indicatorActiveColor)
        .Field("indicatorInactiveColor", &PagingScrollView::indicatorInactiveColor)
        .Field("fastSwipeThreshold", &PagingScrollView::fastSwipeThreshold)
        .Field("snapSpeed", &PagingScrollView::snapSpeed)
        .Field("startingPage", &PagingScrollView::startingPage)
        .Method("NextPage", &PagingScrollView::NextPage)
        .Method("PreviousPage", &PagingScrollView::PreviousPage);
}

// Where a type shares fields with others, its builder is kept in a variable so the helper can add
// the shared fields first and the type's own follow. ScrollView shares none here and is registered
// in one chain.
void RegisterWidgets(TypeRegistry& registry) {
    auto image = registry.Register<Image>("Image");
    AddGraphicFields(image);
    image.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    auto text = registry.Register<Text>("Text");
    AddGraphicFields(text);
    // These are the inputs the label is drawn from; the bitmap made from them is not a field.
    text.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bold", &Text::bold)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);
    auto button = registry.Register<Button>("Button");
    AddSelectableFields(button);
    button.Field("onClick", &Button::onClick);
    auto slider = registry.Register<Slider>("Slider");
    AddSelectableFields(slider);
    slider.Field("value", &Slider::value)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
    registry.Register<ScrollView>("ScrollView")
        .Field("content", &ScrollView::content)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate);
}

}  // namespace

// A new component needs its registration in one of these three groups; a new enumeration used by a
// field belongs in the first.
void RegisterUiTypes(TypeRegistry& registry) {
    RegisterEnums(registry);
    RegisterLayout(registry);
    RegisterWidgets(registry);
}

}  // namespace engine
