#pragma once

namespace engine {

// How the host gives the game's window its pixels. On the desktop the window
// has the size it is opened with (or is dragged to), one pixel a window unit.
// In a browser the page's canvas fills the viewport and follows its resizes
// and rotations, and draws at the device's pixel ratio: a phone's canvas of
// 412x915 units has 1236x2745 pixels at ratio 3. Input and layout keep to
// window units; only the drawing sees the pixels.
bool WindowDrawsAtDevicePixelRatio();

}  // namespace engine
