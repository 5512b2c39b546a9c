#pragma once

#include <functional>

namespace engine {

class World;

// The platform's event loop, drained once a frame before the world steps:
// window and lifecycle events go to the application lifecycle, the mouse,
// fingers, keys and typed text to the input system, and a resized window
// sets the screen size. Text events are asked of the platform only while
// the input system says a control is taking text.
class EventPump {
public:
    // Touches reach the game as touches only; the mouse stands in for finger 0 itself.
    explicit EventPump(World& world);

    // With `pointerInput` false (a scripted run) mouse and finger events are
    // dropped, so only the script moves the pointer.
    void Poll(bool pointerInput);
    // Called with n for each press of function key Fn (1..12), whether or
    // not a control takes text; the key goes nowhere else.
    void SetFunctionKeyHandler(std::function<void(int n)> handler) { functionKey_ = std::move(handler); }

private:
    World& world_;
    bool textEntry_ = false;
    // The SDL buttons held, as the mouse events so far said.
    unsigned mouseButtons_ = 0;
    std::function<void(int)> functionKey_;
};

}  // namespace engine
