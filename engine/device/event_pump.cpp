/*
 * Drains SDL's queue on each Poll, turning events into lifecycle changes, injections into the
 * input system or function key calls. The lifecycle sees an event first, and what it claims goes
 * no further. Pointer positions are turned to the input system's bottom-left origin, and the held
 * mouse buttons are kept from one poll to the next.
 */
#include "engine/device/event_pump.h"

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/device/application_lifecycle.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

bool IsPointerEvent(Uint32 type) {
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_FINGERDOWN || type == SDL_FINGERMOTION || type == SDL_FINGERUP;
}

// SDL orders its mask bits left, middle, right, so they are mapped one by one: left and right held
// together are 5 in SDL and 3 here.
int ButtonsOf(Uint32 state) {
    int buttons = 0;
    if (state & SDL_BUTTON_LMASK) buttons |= InputSystem::kLeftButton;
    if (state & SDL_BUTTON_RMASK) buttons |= InputSystem::kRightButton;
    if (state & SDL_BUTTON_MMASK) buttons |= InputSystem::kMiddleButton;
    return buttons;
}

// The mouse as the event saw it, not as it is when the queue is read: a
// click whose press and release come in one frame is still a press, then a
// release (the input system spreads them over two frames).
void InjectMouse(InputSystem& input, const SDL_Event& event, Uint32& held) {
    int x = 0, y = 0;
    if (event.type == SDL_MOUSEMOTION) {
        held = event.motion.state;
        x = event.motion.x;
        y = event.motion.y;
    } else {
        const Uint32 mask = SDL_BUTTON(event.button.button);
        // A button event names only the button that changed, so the rest of the set comes from
        // earlier events: with left held, pressing right gives both.
        held = event.type == SDL_MOUSEBUTTONDOWN ? held | mask : held & ~mask;
        x = event.button.x;
        y = event.button.y;
    }
    // SDL counts y down from the top: 100 on a screen 960 high becomes 860.
    input.InjectMouse({static_cast<float>(x), static_cast<float>(input.screenHeight()) - static_cast<float>(y)},
                      ButtonsOf(held));
}

void InjectKey(InputSystem& input, SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE: input.InjectKey(Key::Backspace); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: input.InjectKey(Key::Return); break;
        case SDLK_ESCAPE: input.InjectKey(Key::Escape); break;
        default: break;
    }
}

}  // namespace

EventPump::EventPump(World& world) : world_(world) {
    // Without these hints SDL may echo a touch as a mouse event or the reverse, and one press
    // would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void EventPump::Poll(bool pointerInput) {
    auto& input = world_.GetSystem<InputSystem>();
    auto& life = world_.GetSystem<ApplicationLifecycle>();
    if (input.textEntry() != textEntry_) {
        textEntry_ = input.textEntry();
        if (textEntry_) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    const float height = static_cast<float>(input.screenHeight());
    const float width = static_cast<float>(input.screenWidth());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (life.HandleEvent(event)) continue;
        if (IsPointerEvent(event.type) && !pointerInput) continue;
        switch (event.type) {
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: InjectMouse(input, event, mouseButtons_); break;
            // SDL gives finger positions as fractions from the top left: (0.5, 0.25) on a 540x960
            // screen becomes (270, 720).
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                // Finger ids 1 and up: 0 belongs to the mouse.
                input.InjectTouch(static_cast<int>(event.tfinger.fingerId % 1000) + 1,
                                  {event.tfinger.x * width, (1.0f - event.tfinger.y) * height},
                                  event.type != SDL_FINGERUP);
                break;
            case SDL_TEXTINPUT:
                if (textEntry_) input.InjectText(event.text.text);
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = event.key.keysym.sym;
                if (key >= SDLK_F1 && key <= SDLK_F12) {
                    // Auto-repeat is dropped for function keys only; a held Backspace keeps
                    // injecting.
                    if (functionKey_ && !event.key.repeat) functionKey_(static_cast<int>(key - SDLK_F1) + 1);
                } else if (textEntry_) {
                    InjectKey(input, key);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Takes effect at the next BeginFrame, so the width and height read above
                    // still match the input system's for the rest of this loop.
                    input.SetScreenSize(event.window.data1, event.window.data2);
                }
                break;
            default: break;
        }
    }
}

}  // namespace engine
