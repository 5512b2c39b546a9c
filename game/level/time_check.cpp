#include "game/level/time_check.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/ui/text.h"

void TimeCheck::Start() { startTime = engine::Time::time; }

void TimeCheck::Update() {
    if (timerText) timerText->text = Format(engine::Time::time - startTime);
}

std::string TimeCheck::Format(float seconds) {
    // Every field comes from the one count of whole hundredths, so the clock
    // only ever moves forward: rounding the seconds while truncating the
    // hundredths read 2.6 s as "00:03:60" and then 3.1 s as "00:03:10".
    const float hundredthsOfRun = std::clamp(seconds * 100.0f, 0.0f, 1e12f);
    const long long total = static_cast<long long>(hundredthsOfRun);
    const long long minutes = total / 6000;
    const long long wholeSeconds = total / 100 % 60;
    const long long hundredths = total % 100;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", minutes, wholeSeconds, hundredths);
    return text;
}
