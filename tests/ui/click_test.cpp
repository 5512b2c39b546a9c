/*
 * Taps, swipes and mouse presses are injected at canvas buttons to check which button clicks, and
 * when. A test builds its canvas and buttons through the fixture, calls Step before the first
 * touch, aims with CenterOf and then reads plain int counters raised by the click listeners.
 * Several tests stack buttons on the same rectangle, so position cannot decide the winner and only
 * the covering rules can. Counters are not reset within a test, so later expectations include
 * earlier taps.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "tests/ui/ui_fixture.h"

namespace ui_testing {
namespace {

using namespace engine;

TEST_F(UiTest, OnlyTheTopmostButtonUnderTheFingerIsClicked) {
    // Later siblings draw on top; a canvas with a higher sort order covers a lower one whatever the creation order.
    Canvas* upper = MakeCanvas("Upper", 5);
    // Created after the upper canvas on purpose: if creation order decided, this canvas would
    // cover the other and its button would take the tap.
    Canvas* lower = MakeCanvas("Lower", 0);
    int under = 0, over = 0, lowerCanvas = 0;
    MakeButton("Under", upper->transform(), {0, 0}, {300, 150}, &under);
    Button* top = MakeButton("Over", upper->transform(), {0, 0}, {300, 150}, &over);
    MakeButton("OnLowerCanvas", lower->transform(), {0, 0}, {300, 150}, &lowerCanvas);
    Step();

    Tap(CenterOf(*top));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    EXPECT_EQ(lowerCanvas, 0);

    // All three buttons share one centre, so the same tap now has to fall through to the next one
    // down on the same canvas, not to the lower canvas.
    top->gameObject()->SetActive(false);
    Tap(CenterOf(*top));
    EXPECT_EQ(under, 1);
    EXPECT_EQ(lowerCanvas, 0);
}

TEST_F(UiTest, AButtonThatIsNotInteractableTakesNoClickAndStillCoversWhatIsUnder) {
    Canvas* canvas = MakeCanvas("Canvas");
    int under = 0, disabled = 0;
    MakeButton("Under", canvas->transform(), {0, 0}, {300, 150}, &under);
    Button* button = MakeButton("Disabled", canvas->transform(), {0, 0}, {300, 150}, &disabled);
    button->interactable = false;
    Step();
    Tap(CenterOf(*button));
    EXPECT_EQ(disabled, 0);
    // Zero here shows that the disabled button swallowed the touch; had it merely been skipped,
    // the button below would have counted one.
    EXPECT_EQ(under, 0);

    // A group above it turns it off the same way, and turning it back on restores clicks.
    button->interactable = true;
    // The button's own flag is back to true, so only this group on the canvas object, an ancestor,
    // can stop the next tap.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(CenterOf(*button));
    EXPECT_EQ(disabled, 0);
    group->interactable = true;
    Tap(CenterOf(*button));
    EXPECT_EQ(disabled, 1);
}

TEST_F(UiTest, APanelBlocksTheButtonsUnderItUntilItIsHidden) {
    Canvas* canvas = MakeCanvas("Canvas");
    int play = 0, close = 0;
    Button* btnPlay = MakeButton("btnPlay", canvas->transform(), {0, 0}, {400, 160}, &play);
    // Made after btnPlay, so it is the later sibling and lies over it, and it is large enough to
    // cover the button completely.
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {1080, 1920});
    panel->gameObject()->AddComponent<Image>();
    Button* btnClose = MakeButton("btnClose", panel->transform(), {0, 500}, {160, 160}, &close);
    Step();
    // Saved while the panel is still showing, because the point is tapped again after the panel
    // and this button are hidden.
    const Vector2 closeAt = CenterOf(*btnClose);

    Tap(CenterOf(*btnPlay));
    EXPECT_EQ(play, 0);

    panel->gameObject()->SetActive(false);
    Tap(CenterOf(*btnPlay));
    // btnClose sits at y 420 to 580 and btnPlay at -80 to 80, so this tap can reach neither: play
    // stays at 1, and a hidden parent must keep its child from clicking.
    Tap(closeAt);
    EXPECT_EQ(play, 1);
    EXPECT_EQ(close, 0);

    // A group that lets touches through makes the panel transparent to them.
    panel->gameObject()->SetActive(true);
    panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(CenterOf(*btnPlay));
    EXPECT_EQ(play, 2);
}

TEST_F(UiTest, AClickNeedsTheReleaseOverThePressedButton) {
    Canvas* canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    Button* first = MakeButton("A", canvas->transform(), {0, 300}, {300, 150}, &a);
    Button* second = MakeButton("B", canvas->transform(), {0, -300}, {300, 150}, &b);
    Step();
    // The buttons span y 225 to 375 and -375 to -225, so the finger leaves the first before it
    // lifts. The first gets a press without a release and the second a release without a press,
    // and neither may count.
    Swipe(CenterOf(*first), CenterOf(*second), 4);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(UiTest, TheMouseClicksLikeAFinger) {
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton("Button", canvas->transform(), {0, 0}, {300, 150}, &clicks);
    Step();
    input().InjectMouse(CenterOf(*button), InputSystem::kLeftButton);
    // Press and release are injected in separate frames, so the held state can be observed between
    // them.
    Step();
    EXPECT_TRUE(button->isPressed());
    input().InjectMouse(CenterOf(*button), 0);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
}

// Reads the touches in Update, as the game's steering does.
class TouchReader : public Component {
public:
    // Keeps the highest count, since the finger is up again by the time the test looks and a plain
    // copy could have gone back to zero.
    void Update() override { seen = std::max(seen, Input::touchCount()); }
    int seen = 0;
};

TEST_F(UiTest, PressingAButtonLeavesTheTouchVisibleToTheGame) {
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton("Button", canvas->transform(), {0, 0}, {300, 150}, &clicks);
    auto* reader = world.CreateGameObject("Steering")->AddComponent<TouchReader>();
    Step();
    Tap(CenterOf(*button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(reader->seen, 1);
}

TEST_F(UiTest, ListenersMayRebindOrDestroyTheirButtonWhileItClicks) {
    Canvas* canvas = MakeCanvas("Canvas");
    int persistent = 0, runtime = 0;
    Button* button = MakeButton("Button", canvas->transform(), {0, 0}, {300, 150}, nullptr);
    button->onClick.AddPersistentListener([&] { ++persistent; });
    button->onClick.AddListener([&] { ++runtime; });
    // Frames rebind close buttons: code listeners go, editor ones stay, and they run first.
    button->onClick.RemoveAllListeners();
    // This listener destroys the object that owns the button and its onClick while that event is
    // still calling it, so the event must survive losing its owner mid-call. The comparison inside
    // also proves the order: were code listeners run first, it would see persistent 0 against
    // runtime 1.
    button->onClick.AddListener([&, button] {
        ++runtime;
        EXPECT_EQ(persistent, runtime);
        world.DestroyImmediate(button->gameObject());
    });
    Step();
    // Must be read before the tap, which destroys the button; the second tap then hits the spot
    // where it used to be.
    const Vector2 at = CenterOf(*button);
    Tap(at);
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(runtime, 1);
    Tap(at);
    EXPECT_EQ(runtime, 1);
}

TEST_F(UiTest, APressShowsOnTheButtonAndADisabledButtonLooksDimmed) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("Button", canvas->transform(), {0, 0}, {300, 150}, nullptr);
    Step();
    // Builds a new draw list on every call, so each check sees the button's current state.
    auto colorOfFirstVertex = [&] { return ui().BuildDrawList(540, 960).vertices().at(0).color; };
    EXPECT_EQ(colorOfFirstVertex(), glm::vec4(1.0f));
    input().InjectTouch(1, CenterOf(*button), true);
    Step();
    EXPECT_LT(colorOfFirstVertex().r, 0.9f);
    input().InjectTouch(1, CenterOf(*button), false);
    Step();
    // No Step follows, so the dimming has to come from the flag as it is when the list is built.
    // The press darkens red, while this lowers alpha.
    button->interactable = false;
    EXPECT_LT(colorOfFirstVertex().a, 0.9f);
}

}  // namespace
}  // namespace ui_testing
