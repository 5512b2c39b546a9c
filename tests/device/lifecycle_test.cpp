/*
 * Feeds SDL events and direct calls to ApplicationLifecycle and checks which pause, resume and
 * quit notifications reach components in the world. A listener object carries a Recorder that
 * appends what it hears to the fixture's list, which the tests compare in order. Repeated reports
 * of one state must collapse into a single notification, and nothing may follow a quit.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/device/application_lifecycle.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

class Recorder : public Component {
public:
    void OnApplicationPause(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard->push_back("quit"); }
    // Not owned. The fixture sets it as soon as the component is added, because the handlers above
    // use it without a null check.
    std::vector<std::string>* heard = nullptr;
};

SDL_Event AppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event = AppEvent(SDL_WINDOWEVENT);
    event.window.event = what;
    return event;
}

class LifecycleTest : public testing_support::TestWorld {
protected:
    LifecycleTest() { world.CreateGameObject("listener")->AddComponent<Recorder>()->heard = &heard; }
    std::vector<std::string> heard;
};

TEST_F(LifecycleTest, EventSequencesGiveOneNotificationPerChange) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"phone background and foreground, each reported twice",
         {AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERBACKGROUND),
          AppEvent(SDL_APP_WILLENTERFOREGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
         {"pause", "resume"}},
        {"window shown at start, minimised, hidden, restored",
         {WindowEvent(SDL_WINDOWEVENT_SHOWN), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
          WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_RESTORED),
          WindowEvent(SDL_WINDOWEVENT_SHOWN)},
         {"pause", "resume"}},
        {"quit while paused, then nothing more",
         {AppEvent(SDL_APP_DIDENTERBACKGROUND), AppEvent(SDL_QUIT), AppEvent(SDL_APP_DIDENTERFOREGROUND),
          AppEvent(SDL_APP_TERMINATING), AppEvent(SDL_QUIT)},
         {"pause", "quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // A new lifecycle for each case keeps a pause or quit from carrying over, while the
        // listener in the world stays the same.
        ApplicationLifecycle lifecycle(world);
        // True means the event belongs to the lifecycle, not that anyone was notified: the first
        // case has four events accepted but only two notifications.
        for (const SDL_Event& event : c.events) EXPECT_TRUE(lifecycle.HandleEvent(event));
        // In the quit case the foreground event after SDL_QUIT gives no resume, and the
        // terminating event and second SDL_QUIT add no further quit.
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(LifecycleTest, OtherEventsAreLeftToTheRunner) {
    auto& lifecycle = world.GetSystem<ApplicationLifecycle>();
    // A window that loses focus can still be on screen, so that event must not pause the game.
    for (const SDL_Event& event : {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_RESIZED),
                                   AppEvent(SDL_KEYDOWN), AppEvent(SDL_FINGERDOWN)}) {
        EXPECT_FALSE(lifecycle.HandleEvent(event));
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(lifecycle.paused());
}

TEST_F(LifecycleTest, ScriptedCallsAreDebouncedTheSameWay) {
    auto& lifecycle = world.GetSystem<ApplicationLifecycle>();
    // Nothing is paused yet, so this is no change and goes unheard; the six calls in this test
    // give three entries.
    lifecycle.Resume();
    lifecycle.Pause();
    lifecycle.Pause();
    EXPECT_TRUE(lifecycle.paused());
    lifecycle.Resume();
    lifecycle.Quit();
    lifecycle.Quit();
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(lifecycle.quitting());
}

}  // namespace
