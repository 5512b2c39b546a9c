#pragma once

#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace engine {

// This frame's touches and mouse in the current world, as its InputSystem
// read them at the start of the frame. Without one there is no input.
struct Input {
    static int touchCount();
    // Index 0 is the finger that has been down longest.
    static Touch GetTouch(int index);
    // Pixels from the bottom-left corner; z is always 0.
    static Vector3 mousePosition();
    // Buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
};

// The size of the game's screen in pixels.
struct Screen {
    static int width();
    static int height();
};

}  // namespace engine
