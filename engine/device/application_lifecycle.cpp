/*
 * Reduces SDL's window and application events to pause, resume or quit, and tells the world about
 * each real change once. HandleEvent classifies an event through ChangeOf and calls the matching
 * method, which checks the two flags before it notifies. Quitting is final: after it neither a
 * pause nor a resume is sent.
 */
#include "engine/device/application_lifecycle.h"

#include <SDL.h>

#include "engine/core/world.h"

namespace engine {

namespace {

enum class Change { None, Pause, Resume, Quit };

Change ChangeOf(const SDL_Event& event) {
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
                case SDL_WINDOWEVENT_HIDDEN: return Change::Pause;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: return Change::Resume;
                default: return Change::None;
            }
        default: return Change::None;
    }
}

}  // namespace

// True means the event was of a lifecycle kind, even when the flags held the notification back, as
// when a hidden event follows a minimized one.
bool ApplicationLifecycle::HandleEvent(const SDL_Event& event) {
    switch (ChangeOf(event)) {
        case Change::Pause: Pause(); return true;
        case Change::Resume: Resume(); return true;
        case Change::Quit: Quit(); return true;
        case Change::None: return false;
    }
    return false;
}

void ApplicationLifecycle::Pause() {
    if (paused_ || quitting_) return;
    paused_ = true;
    world_.NotifyApplicationPause(true);
}

void ApplicationLifecycle::Resume() {
    if (!paused_ || quitting_) return;
    paused_ = false;
    world_.NotifyApplicationPause(false);
}

void ApplicationLifecycle::Quit() {
    if (quitting_) return;
    // Set before notifying, so a Quit call made from inside the notification returns at once.
    quitting_ = true;
    world_.NotifyApplicationQuit();
}

}  // namespace engine
