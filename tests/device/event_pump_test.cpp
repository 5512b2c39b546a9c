/*
 * Puts made-up SDL events on SDL's own queue and checks what EventPump turns them into. The usual
 * path is push, Poll, Step, then a look at the InputSystem, which shows the new input only for the
 * frame that Step began. Poll's argument says whether device input counts: with false, fingers are
 * dropped, while pause, resume and quit still get through.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/device/application_lifecycle.h"
#include "engine/device/event_pump.h"
#include "engine/input/input_system.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

// Writes into a list owned by the test. The pointer starts null and is dereferenced without a
// check, so it must be set before the first pause or resume event.
class EventRecorder : public Component {
public:
    void OnApplicationPause(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
    std::vector<std::string>* heard = nullptr;
};

void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer holds. The event was zeroed, so the last byte
    // stays 0 and the text is always terminated; longer text is cut.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top-left corner, not as
// pixels.
void PushFinger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = 7;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}

void PushApp(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

std::vector<std::string> Typed(const InputSystem& input) {
    std::vector<std::string> typed;
    for (const TypedInput& entry : input.typed()) {
        if (!entry.isKey) {
            typed.push_back(entry.text);
        } else {
            // Whatever is neither Backspace nor Return is shown as escape, so a further key needs
            // its own branch here.
            typed.push_back(entry.key == Key::Backspace ? "<backspace>" : entry.key == Key::Return ? "<return>" : "<escape>");
        }
    }
    return typed;
}

class EventPumpTest : public testing_support::TestWorld {
protected:
    EventPumpTest() {
        // A constructor cannot stop a test, so the result is kept and each test asserts it first.
        // The destructor shuts down only what was really started.
        sdlUp_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        world.CreateGameObject("listener")->AddComponent<EventRecorder>()->heard = &heard;
    }
    ~EventPumpTest() override {
        if (sdlUp_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    InputSystem& input() { return world.GetSystem<InputSystem>(); }

    EventPump pump{world};
    std::vector<std::string> heard;
    bool sdlUp_ = false;
};

TEST_F(EventPumpTest, KeysAndTextReachTheInputSystemOnlyWhileAControlTakesText) {
    ASSERT_TRUE(sdlUp_) << SDL_GetError();
    // No control takes text yet, so this must be dropped and not held back until text entry is
    // switched on.
    PushText("lost");
    pump.Poll(true);
    Step();
    EXPECT_TRUE(input().typed().empty());

    input().SetTextEntry(true);
    PushText("Zo");
    PushText("ë");
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_a);  // not an editing key: its text comes as a text event
    // The keypad's enter must arrive as the same key as the main Return.
    PushKey(SDLK_KP_ENTER);
    pump.Poll(true);
    Step();
    EXPECT_EQ(Typed(input()), (std::vector<std::string>{"Zo", "ë", "<backspace>", "<return>"}));
    // Reported for one frame only.
    Step();
    EXPECT_TRUE(input().typed().empty());
}

TEST_F(EventPumpTest, FingersBecomeTouchesUnlessTheRunIsScripted) {
    ASSERT_TRUE(sdlUp_) << SDL_GetError();
    input().SetScreenSize(100, 200);
    Step();
    PushFinger(SDL_FINGERDOWN, 0.25f, 0.25f);
    pump.Poll(false);
    Step();
    EXPECT_TRUE(input().touches().empty());

    PushFinger(SDL_FINGERDOWN, 0.25f, 0.25f);
    pump.Poll(true);
    Step();
    ASSERT_EQ(input().touches().size(), 1u);
    // Pixels from the bottom-left corner; finger ids start at 1 (0 is the mouse).
    EXPECT_EQ(input().touches()[0].fingerId, 8);
    // 0.25 of a width of 100 is 25. The height is flipped: (1 - 0.25) x 200 = 150.
    EXPECT_FLOAT_EQ(input().touches()[0].position.x, 25.0f);
    EXPECT_FLOAT_EQ(input().touches()[0].position.y, 150.0f);
}

TEST_F(EventPumpTest, LifecycleEventsGoToTheComponents) {
    ASSERT_TRUE(sdlUp_) << SDL_GetError();
    PushApp(SDL_APP_DIDENTERBACKGROUND);
    PushApp(SDL_APP_DIDENTERFOREGROUND);
    PushApp(SDL_QUIT);
    pump.Poll(false);
    // Heard without a Step, so Poll itself passes these on. Quitting adds no entry here; it only
    // shows in the lifecycle's flag.
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_TRUE(world.GetSystem<ApplicationLifecycle>().quitting());
}

}  // namespace
