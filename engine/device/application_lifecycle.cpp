/*
 * Sorts SDL events into pause, resume and quit changes and tells the observer, then the world,
 * about each. Events come in through HandleEvent and visibility reports through the watch's
 * callback, but both end in the same Pause and Resume, where two flags drop what would repeat the
 * current state.
 */
#include "engine/device/application_lifecycle.h"

#include <SDL.h>

#include "engine/core/world.h"

namespace engine {

namespace {

// Repeat needs no action but still counts as handled, while None leaves the event to the caller.
enum class Change { None, Pause, Resume, Quit, Repeat };

// `watched`: the host reports hidden and shown itself, so the window's
// events for them repeat what was already done.
Change ChangeOf(const SDL_Event& event, bool watched) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: return Change::Pause;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: return Change::Resume;
        case SDL_APP_TERMINATING:
        case SDL_QUIT: return Change::Quit;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_RESTORED: return Change::Resume;
                case SDL_WINDOWEVENT_HIDDEN: return watched ? Change::Repeat : Change::Pause;
                case SDL_WINDOWEVENT_SHOWN: return watched ? Change::Repeat : Change::Resume;
                default: return Change::None;
            }
        default: return Change::None;
    }
}

}  // namespace

ApplicationLifecycle::ApplicationLifecycle(World& world)
    : world_(world), visibility_([this](bool hidden) { hidden ? Pause() : Resume(); }) {}

bool ApplicationLifecycle::HandleEvent(const SDL_Event& event) {
    switch (ChangeOf(event, visibility_.watching())) {
        case Change::Pause: Pause(); return true;
        case Change::Resume: Resume(); return true;
        case Change::Quit: Quit(); return true;
        case Change::Repeat: return true;
        case Change::None: return false;
    }
    return false;
}

void ApplicationLifecycle::Pause() {
    // One switch to the background can bring two events: the first sets the flag, the second stops
    // here. The flag is set before the calls, so a nested Pause stops here too.
    if (paused_ || quitting_) return;
    paused_ = true;
    if (observer_) observer_("pause");
    world_.NotifyApplicationPause(true);
}

void ApplicationLifecycle::Resume() {
    if (!paused_ || quitting_) return;
    paused_ = false;
    if (observer_) observer_("resume");
    world_.NotifyApplicationPause(false);
}

void ApplicationLifecycle::Quit() {
    if (quitting_) return;
    // Never cleared: from here on Pause and Resume return at once.
    quitting_ = true;
    if (observer_) observer_("quit");
    world_.NotifyApplicationQuit();
}

}  // namespace engine
