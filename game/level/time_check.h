#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

// A running clock of game time since the level started, as mm:ss:cc. It
// stops while the game is frozen.
class TimeCheck : public engine::Component {
public:
    engine::Ref<engine::Text> timerText;
    float startTime = 0.0f;

    void Start() override;
    void Update() override;

    // Seconds are rounded, minutes truncated: 59.5 s reads "00:60:50".
    static std::string Format(float seconds);
};
