#include "game/level/time_check.h"

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/ui/text.h"

void TimeCheck::Start() { startTime = engine::Time::time; }

void TimeCheck::Update() {
    if (timerText) timerText->text = Format(engine::Time::time - startTime);
}

std::string TimeCheck::Format(float seconds) {
    const int minutes = static_cast<int>(seconds) / 60;
    const long wholeSeconds = std::lround(std::fmod(seconds, 60.0f));
    const int hundredths = static_cast<int>(seconds * 100.0f) % 100;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02ld:%02d", minutes, wholeSeconds, hundredths);
    return text;
}
