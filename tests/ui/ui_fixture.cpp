/*
 * Gives UI tests short ways to build elements and to play a finger on the screen. Touches are
 * injected into the input system and take effect through Step, so each press, move and release is
 * followed by a frame of its own.
 */
#include "tests/ui/ui_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace ui_testing {

using namespace engine;

UiTest::UiTest() {
    Time::Reset();
    ui();
}

void UiTest::SetScreen(int width, int height) { input().SetScreenSize(width, height); }

Canvas* UiTest::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* object = world.CreateGameObject(name);
    object->AddComponent<RectTransform>();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* UiTest::MakeRect(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                                Vector2 anchor) {
    GameObject* object = world.CreateGameObject(name, parent);
    auto* rt = object->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Button* UiTest::MakeButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size, int* clicks) {
    RectTransform* rt = MakeRect(name, parent, position, size);
    rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    // The listener keeps the pointer itself, so the counter must outlive the button; null leaves
    // the button without a listener.
    if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
}

Vector2 UiTest::CenterOf(const Component& element) {
    // The element must have a RectTransform, and a frame must have laid it out since it was made
    // or moved.
    return element.gameObject()->GetComponent<RectTransform>()->screenBounds().center();
}

void UiTest::Tap(Vector2 screen, int finger) {
    input().InjectTouch(finger, screen, true);
    Step();
    input().InjectTouch(finger, screen, false);
    Step();
}

void UiTest::Swipe(Vector2 from, Vector2 to, int frames, float dt) {
    input().InjectTouch(1, from, true);
    Step(1, dt);
    // Starts at 1 because the press already stood at `from`. With 6 frames and 440 pixels each
    // step moves about 73, and the whole swipe takes 8 frames with press and release.
    for (int i = 1; i <= frames; ++i) {
        input().InjectTouch(1, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)), true);
        Step(1, dt);
    }
    input().InjectTouch(1, to, false);
    Step(1, dt);
}

}  // namespace ui_testing
