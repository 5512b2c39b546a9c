#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "tests/ui/ui_fixture.h"

namespace ui_testing {
namespace {

using namespace engine;

TEST_F(UiTest, ASliderFollowsTheFingerAndShowsItsValue) {
    SetScreen(1080, 1920);
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* bar = MakeRect("Slider", canvas->transform(), {0, 0}, {800, 60});
    bar->gameObject()->AddComponent<Image>();
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect("Fill", bar->transform(), {0, 0}, {0, 0});
    fill->gameObject()->AddComponent<Image>();
    slider->fillRect = fill;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Step();

    // The bar spans x 140..940: a press at 340 is a quarter, then a drag past the end clamps to 1.
    input().InjectTouch(1, {340, 960}, true);
    Step();
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    input().InjectTouch(1, {1000, 960}, true);
    Step();
    input().InjectTouch(1, {1000, 960}, false);
    Step();
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(fill->screenBounds().width(), 800.0f);

    // Set by code (a progress bar), the fill follows without telling listeners; a locked slider ignores fingers.
    slider->value = 0.5f;
    slider->interactable = false;
    Tap({340, 960});
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    EXPECT_FLOAT_EQ(fill->screenBounds().width(), 400.0f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(UiTest, AnInputFieldTakesTypedTextWhileFocused) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* box = MakeRect("Name", canvas->transform(), {0, 200}, {700, 140});
    box->gameObject()->AddComponent<Image>();
    auto* field = box->gameObject()->AddComponent<InputField>();
    auto* shown = MakeRect("Text", box->transform(), {0, 0}, {700, 140})->gameObject()->AddComponent<Text>();
    auto* hint = MakeRect("Hint", box->transform(), {0, 0}, {700, 140})->gameObject()->AddComponent<Text>();
    field->textComponent = shown;
    field->placeholder = hint;
    field->characterLimit = 5;
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended = text; });
    int other = 0;
    Button* elsewhere = MakeButton("Elsewhere", canvas->transform(), {0, -400}, {300, 150}, &other);

    input().InjectText("ignored");
    Step();
    EXPECT_EQ(field->text, "");
    Tap(CenterOf(*field));
    EXPECT_TRUE(field->isFocused());
    input().InjectText("Zoë");
    input().InjectText("abc");  // only two more fit the limit of five
    Step();
    EXPECT_EQ(field->text, "Zoëab");
    input().InjectKey(Key::Backspace);
    input().InjectKey(Key::Backspace);
    input().InjectKey(Key::Backspace);  // takes the whole two-byte ë
    Step();
    EXPECT_EQ(field->text, "Zo");
    // What is drawn shows the text (with the caret while focused), not the hint.
    ui().LayoutNow();
    EXPECT_EQ(shown->text.substr(0, 2), "Zo");
    EXPECT_FALSE(hint->enabled());

    input().InjectKey(Key::Return);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "Zo");
    ui().LayoutNow();
    EXPECT_EQ(shown->text, "Zo");

    // A tap elsewhere also ends the edit, and that tap still clicks.
    Tap(CenterOf(*field));
    input().InjectText("!");
    Step();
    Tap(CenterOf(*elsewhere));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "Zo!");
    EXPECT_EQ(other, 1);
}

// A list of twenty rows of 150 units in a view 600 units tall, at 1080 x 1920.
class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        SetScreen(1080, 1920);
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* viewRect = MakeRect("View", canvas->transform(), {0, 0}, {800, 600});
        viewRect->gameObject()->AddComponent<Image>();
        viewRect->gameObject()->AddComponent<RectMask>();
        view = viewRect->gameObject()->AddComponent<ScrollView>();
        content = MakeRect("Content", viewRect->transform(), {0, 0}, {800, 0}, {0.5f, 1.0f});
        content->pivot = {0.5f, 1.0f};
        auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        list->fitContent = true;
        for (int i = 0; i < 20; ++i) rows.push_back(MakeButton("Row", content->transform(), {0, 0}, {800, 150}, &clicks));
        view->content = content;
        Step();
    }
    ScrollView* view;
    RectTransform* content;
    std::vector<Button*> rows;
    int clicks = 0;
};

TEST_F(ScrollTest, DraggingScrollsWithoutClickingAndStopsAtTheEnds) {
    // The view spans y 660..1260; its top row sits at the top.
    EXPECT_FLOAT_EQ(rows[0]->gameObject()->GetComponent<RectTransform>()->screenBounds().max.y, 1260.0f);
    Swipe({540, 800}, {540, 1100}, 10);
    EXPECT_EQ(clicks, 0);
    RunFor(2.0f);
    EXPECT_GT(content->screenBounds().max.y, 1260.0f + 300.0f - 1.0f);

    // Dragged far down, the list stops with its top row at the view's top again.
    Swipe({540, 700}, {540, 1250}, 10);
    Swipe({540, 700}, {540, 1250}, 10);
    Swipe({540, 1250}, {540, 300}, 5);
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(content->screenBounds().max.y, 1260.0f);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f, 1e-4f);

    // A row scrolled under the view's edge is not hit outside the view.
    Tap({540, 640});
    EXPECT_EQ(clicks, 0);
    Tap({540, 1200});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui_testing
