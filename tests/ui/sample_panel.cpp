/*
 * Builds a fixed panel of UI objects under a new canvas and hands back pointers to the parts that
 * tests read or change. A small helper creates each rectangle and puts a picture, a label or a
 * whole button on it, while the build function supplies the numbers and the wiring. Pieces are
 * created from back to front: backdrop, shadow, card, then what lies on the card. Nothing is
 * measured here, so callers step the world before they read bounds or pixels.
 */
#include "tests/ui/sample_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace ui_testing {
namespace {

using namespace engine;

const Color kBackdrop{0.10f, 0.13f, 0.24f, 1.0f};
const Color kCard{0.20f, 0.25f, 0.44f, 1.0f};
const Color kCardInset{0.14f, 0.18f, 0.33f, 1.0f};
// Its blue of 0.16 is about 41 of 255, far below the 240 that the drawing test asks of a letter's
// pixels, so the ribbon is not counted as lettering.
const Color kRibbon{1.0f, 0.55f, 0.16f, 1.0f};
// Green leads red by 0.49, about 125 of 255, which leaves room for the margin of 60 that the
// drawing test wants on the button and the ring.
const Color kButtonGreen{0.29f, 0.78f, 0.36f, 1.0f};
const Color kBlue{0.24f, 0.56f, 0.96f, 1.0f};
const Color kPurple{0.62f, 0.36f, 0.92f, 1.0f};
const Color kGold{1.0f, 0.80f, 0.20f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Holds a reference to the world, not a copy, so a builder must not outlive the world it was
// given.
class Builder {
public:
    explicit Builder(World& world) : world_(world) {}

    // Both anchors are the same point, so the size is the rectangle's full size and the position
    // is an offset from that point of the parent, with y upwards.
    RectTransform* Rect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
        GameObject* object = world_.CreateGameObject(name, parent);
        auto* rt = object->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }
    // Returns the image so that a caller can go on to change what is set here, as the progress
    // ring does with its type.
    Image* Picture(RectTransform* rt, BuiltinShape shape, const Color& color, bool sliced = false) {
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->sprite = BuiltinSprite(shape);
        image->type = sliced ? ImageType::Sliced : ImageType::Simple;
        image->SetColor(color);
        return image;
    }
    Text* Label(RectTransform* rt, const std::string& text, float size, bool bold, TextAnchor alignment,
                const Color& color = kWhite) {
        auto* label = rt->gameObject()->AddComponent<Text>();
        label->text = text;
        label->fontSize = size;
        label->bold = bold;
        label->alignment = alignment;
        label->SetColor(color);
        return label;
    }
    // The position stays at zero because the layout group on the parent places the button. The
    // icon is centred 90 units from the left edge and ends at 132; the label, 560 wide and shifted
    // 40 to the right, starts at 140, so the two don't overlap.
    Button* WideButton(const std::string& name, Transform* parent, const std::string& caption, BuiltinShape icon,
                       const Color& color) {
        RectTransform* rt = Rect(name, parent, {0.5f, 0.5f}, {0, 0}, {760, 150});
        Picture(rt, BuiltinShape::RoundedRect, color, true);
        auto* button = rt->gameObject()->AddComponent<Button>();
        Picture(Rect("Icon", rt->transform(), {0.0f, 0.5f}, {90, 0}, {84, 84}), icon, kWhite);
        Label(Rect("Label", rt->transform(), {0.5f, 0.5f}, {40, 0}, {560, 150}), caption, 60, true,
              TextAnchor::MiddleCenter);
        return button;
    }

private:
    World& world_;
};

}  // namespace

SamplePanel BuildSamplePanel(World& world) {
    Builder b(world);
    // Value-initialised, so each pointer is null until its part has been built.
    SamplePanel panel{};
    GameObject* root = world.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    Transform* canvas = root->transform();

    // The zero size is only a start: the next call stretches the rectangle over the canvas.
    RectTransform* backdrop = b.Rect("Backdrop", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop->StretchToParent();
    backdrop->gameObject()->AddComponent<Image>()->SetColor(kBackdrop);

    // 20 units wider than the card and 20 lower, so it shows 10 units at either side and 20 below
    // the card, and nothing above it.
    RectTransform* shadow = b.Rect("Shadow", canvas, {0.5f, 0.5f}, {0, -40}, {940, 1600});
    b.Picture(shadow, BuiltinShape::RoundedRect, {0.0f, 0.0f, 0.0f, 0.35f}, true);
    RectTransform* card = b.Rect("Card", canvas, {0.5f, 0.5f}, {0, -20}, {920, 1600});
    b.Picture(card, BuiltinShape::RoundedRect, kCard, true);
    Transform* c = card->transform();

    // Centred on the card's top edge, so half of its 150 units stands out above the card.
    RectTransform* ribbon = b.Rect("Ribbon", c, {0.5f, 1.0f}, {0, 0}, {640, 150});
    b.Picture(ribbon, BuiltinShape::RoundedRect, kRibbon, true);
    panel.title = b.Label(b.Rect("txtTitle", ribbon->transform(), {0.5f, 0.5f}, {0, 0}, {640, 150}), "Upgrades", 84,
                          true, TextAnchor::MiddleCenter);

    // The keys stand at x -130, 0 and 130. The first two are gold and the third a faint white, to
    // agree with the "2 of 3" text below.
    for (int i = 0; i < 3; ++i) {
        const Color keyColor = i < 2 ? kGold : Color{1.0f, 1.0f, 1.0f, 0.25f};
        b.Picture(b.Rect("Key" + std::to_string(i), c, {0.5f, 1.0f}, {-130.0f + 130.0f * i, -170}, {100, 100}),
                  BuiltinShape::Key, keyColor);
    }

    panel.body = b.Label(b.Rect("txtDescrip", c, {0.5f, 1.0f}, {0, -330}, {800, 160}),
                         "Damage of every figure\nLevel 3       <color=#4BFB2F>4</color>", 54, false,
                         TextAnchor::MiddleCenter);

    // The ring is three discs on one centre: a dark one, the green fill, and a hole of 170 units
    // that leaves a band (250 - 170) / 2 = 40 wide.
    RectTransform* ring = b.Rect("Progress", c, {0.5f, 1.0f}, {-220, -590}, {250, 250});
    b.Picture(ring, BuiltinShape::Circle, kCardInset);
    RectTransform* fill = b.Rect("Fill", ring->transform(), {0.5f, 0.5f}, {0, 0}, {250, 250});
    panel.ring = b.Picture(fill, BuiltinShape::Circle, kButtonGreen);
    // Replaces the Simple type that Picture set. With this origin, a quarter fill covers the
    // top-right quarter, which the drawing test looks for.
    panel.ring->type = ImageType::Filled;
    panel.ring->fillMethod = FillMethod::Radial360;
    panel.ring->fillOrigin = 2;
    panel.ring->fillAmount = 0.25f;
    // The hole is painted, not cut out, so its colour must stay that of the card.
    b.Picture(b.Rect("Hole", ring->transform(), {0.5f, 0.5f}, {0, 0}, {170, 170}), BuiltinShape::Circle, kCard);
    b.Label(b.Rect("txtPercent", ring->transform(), {0.5f, 0.5f}, {0, 0}, {170, 170}), "25%", 46, true,
            TextAnchor::MiddleCenter);
    b.Label(b.Rect("txtChest", c, {0.5f, 1.0f}, {140, -590}, {440, 220}),
            "Chest room\n<color=#FFD54A>2 of 3</color> keys", 50, false, TextAnchor::MiddleLeft);

    b.Label(b.Rect("txtMusic", c, {0.5f, 1.0f}, {0, -800}, {760, 70}), "Music", 50, false, TextAnchor::MiddleLeft);
    // Much taller than its 36-unit track because this rectangle is the touch target: the test asks
    // for 48 * 2.625 = 126 units, and 130 meets it.
    RectTransform* sliderRect = b.Rect("Slider", c, {0.5f, 1.0f}, {0, -890}, {760, 130});
    panel.slider = sliderRect->gameObject()->AddComponent<Slider>();
    RectTransform* track = b.Rect("Track", sliderRect->transform(), {0.5f, 0.5f}, {0, 0}, {760, 36});
    b.Picture(track, BuiltinShape::RoundedRect, kCardInset, true)->pixelsPerUnitMultiplier = 0.4f;
    RectTransform* fillArea = b.Rect("FillArea", sliderRect->transform(), {0.5f, 0.5f}, {0, 0}, {760, 36});
    // Starts with no size because the slider sets its extent from the value: 0.6 of the 760-unit
    // area is 456.
    RectTransform* sliderFill = b.Rect("Fill", fillArea->transform(), {0.0f, 0.0f}, {0, 0}, {0, 0});
    sliderFill->pivot = {0.0f, 0.5f};
    b.Picture(sliderFill, BuiltinShape::RoundedRect, kRibbon, true)->pixelsPerUnitMultiplier = 0.4f;
    // The slider stretches the handle over its height; 34 units less makes it 96 tall.
    RectTransform* handle = b.Rect("Handle", sliderRect->transform(), {0.0f, 0.5f}, {0, 0}, {96, -34});
    b.Picture(handle, BuiltinShape::Circle, kWhite);
    panel.slider->fillRect = sliderFill;
    panel.slider->handleRect = handle;
    panel.slider->value = 0.6f;

    // The height is three buttons of 150 and two gaps of 36, 522 in all; change it with the number
    // of buttons or the spacing. The pivot at the bottom keeps the stack 60 units above the card's
    // lower edge.
    RectTransform* buttons = b.Rect("Buttons", c, {0.5f, 0.0f}, {0, 60}, {760, 522});
    buttons->pivot = {0.5f, 0.0f};
    auto* stack = buttons->gameObject()->AddComponent<VerticalLayoutGroup>();
    stack->spacing = 36;
    panel.play = b.WideButton("btnPlay", buttons->transform(), "Play", BuiltinShape::Arrow, kButtonGreen);
    panel.shop = b.WideButton("btnShop", buttons->transform(), "Shop", BuiltinShape::Coin, kBlue);
    panel.video = b.WideButton("btnVideo", buttons->transform(), "Watch video", BuiltinShape::Lock, kPurple);
    // Purple is by itself slightly brighter in sum than the shop button's blue, so the darkness
    // that the drawing test expects has to come from this flag.
    panel.video->interactable = false;
    return panel;
}

}  // namespace ui_testing
