/*
 * Takes in injected input between frames and publishes it at BeginFrame. Touches and the mouse go
 * straight to their trackers, while typed input and the screen size wait in separate fields until
 * BeginFrame moves them over. An observer, when set, hears of an injection before it is applied.
 */
#include "engine/input/input_system.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

InputSystem::InputSystem(World& /*world*/) {}

void InputSystem::InjectTouch(int fingerId, Vector2 position, bool down) {
    if (observer_) {
        InputEvent e;
        e.kind = InputEvent::Kind::Touch;
        e.fingerId = fingerId;
        e.position = position;
        e.down = down;
        Tell(e);
    }
    if (down) {
        touches_.Down(fingerId, position);
    } else {
        touches_.Up(fingerId, position);
    }
}

void InputSystem::InjectTouchCancel(int fingerId) {
    if (observer_) {
        InputEvent e;
        e.kind = InputEvent::Kind::TouchCancel;
        e.fingerId = fingerId;
        Tell(e);
    }
    touches_.Cancel(fingerId);
}

void InputSystem::InjectMouse(Vector2 position, int buttons) {
    if (observer_) {
        InputEvent e;
        e.kind = InputEvent::Kind::Mouse;
        e.position = position;
        e.buttons = buttons;
        Tell(e);
    }
    const bool wasHeld = (injectedButtons_ & kLeftButton) != 0;
    const bool held = (buttons & kLeftButton) != 0;
    // A press, or a move while held, reaches the finger as Down. Pressing right while left is held
    // in place leaves the finger alone.
    if (held && (!wasHeld || position != injectedMouse_)) touches_.Down(kMouseFingerId, position);
    if (!held && wasHeld) touches_.Up(kMouseFingerId, position);
    injectedButtons_ = buttons;
    injectedMouse_ = position;
    mouse_.Update(position, buttons);
}

void InputSystem::SetScreenSize(int width, int height) {
    // Refused before the observer is told, so a recording holds no such size; the last accepted
    // one stays.
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " ignored: both sides must be positive");
        return;
    }
    if (observer_) {
        InputEvent e;
        e.kind = InputEvent::Kind::ScreenSize;
        e.width = width;
        e.height = height;
        Tell(e);
    }
    nextWidth_ = width;
    nextHeight_ = height;
}

void InputSystem::InjectText(const std::string& utf8) {
    if (observer_) {
        InputEvent e;
        e.kind = InputEvent::Kind::Text;
        e.text = utf8;
        Tell(e);
    }
    // Text and keys share one queue, which keeps their order: "a", Backspace, "b" is read back
    // just so.
    nextTyped_.push_back({false, Key::Return, utf8});
}

void InputSystem::InjectKey(Key key) {
    if (observer_) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.key = key;
        Tell(e);
    }
    nextTyped_.push_back({true, key, {}});
}

void InputSystem::BeginFrame() {
    width_ = nextWidth_;
    height_ = nextHeight_;
    // Emptied before the swap, or this frame's old input would land in the queue and be reported
    // again.
    typed_.clear();
    typed_.swap(nextTyped_);
    touches_.NextFrame();
    mouse_.NextFrame();
}

}  // namespace engine
