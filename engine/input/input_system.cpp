/*
 * Queues injected touches, mouse states, typed input and screen sizes until BeginFrame publishes
 * them together, so their getters hold steady for a whole frame.
 */
#include "engine/input/input_system.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

InputSystem::InputSystem(World& /*world*/) {}

void InputSystem::InjectTouch(int fingerId, Vector2 position, bool down) {
    if (down) {
        touches_.Down(fingerId, position);
    } else {
        touches_.Up(fingerId, position);
    }
}

void InputSystem::InjectTouchCancel(int fingerId) { touches_.Cancel(fingerId); }

void InputSystem::InjectMouse(Vector2 position, int buttons) {
    const bool wasHeld = (injectedButtons_ & kLeftButton) != 0;
    const bool held = (buttons & kLeftButton) != 0;
    // A held left button acts as a finger: going from buttons 2 to 3 puts it down and 3 to 2 lifts
    // it, while an unmoved hold queues nothing.
    if (held && (!wasHeld || position != injectedMouse_)) touches_.Down(kMouseFingerId, position);
    if (!held && wasHeld) touches_.Up(kMouseFingerId, position);
    injectedButtons_ = buttons;
    injectedMouse_ = position;
    mouse_.Update(position, buttons);
}

void InputSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " ignored: both sides must be positive");
        return;
    }
    // The last size set before BeginFrame wins.
    nextWidth_ = width;
    nextHeight_ = height;
}

void InputSystem::InjectText(const std::string& utf8) { nextTyped_.push_back({false, Key::Return, utf8}); }

void InputSystem::InjectKey(Key key) { nextTyped_.push_back({true, key, {}}); }

void InputSystem::BeginFrame() {
    width_ = nextWidth_;
    height_ = nextHeight_;
    // Clearing first makes the swap leave nextTyped_ empty; otherwise last frame's entries would
    // be reported again.
    typed_.clear();
    typed_.swap(nextTyped_);
    touches_.NextFrame();
    mouse_.NextFrame();
}

}  // namespace engine
