#pragma once

#include <glm/vec2.hpp>

namespace engine {

using Vector2 = glm::vec2;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during one frame. Positions are pixels from the
// bottom-left corner, y up; the delta is the movement since the last frame.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
};

}  // namespace engine
