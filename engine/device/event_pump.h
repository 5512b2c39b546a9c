#pragma once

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

private:
    World& world_;
    bool textEntry_ = false;
};

}  // namespace engine
