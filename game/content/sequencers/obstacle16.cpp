/*
 * Shakes a random handful of objects, then schedules the next round through a delayed call to
 * ActiveObject. Between rounds each shaker sits in one of two lists: obj holds the latest draw and
 * shakerotations the remaining candidates.
 */
#include "game/content/sequencers/obstacle16.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "game/content/movers/settings_check.h"

void Obstacle16::ActiveObject() {
    // A bad timeDelay ends the cycle here, because the next call is scheduled further down.
    if (!SettingsCheck(*this, "Obstacle16", warned_).Duration("timeDelay", timeDelay).Passed()) return;
    RandomShakeRotation();
    engine::Tween::DelayedCall(*this, timeDelay, [self = engine::Ref<Obstacle16>(this)] {
        if (self) self->ActiveObject();
    });
}

void Obstacle16::RandomShakeRotation() {
    shakerotations.insert(shakerotations.end(), obj.begin(), obj.end());
    obj.clear();
    // Shakers destroyed since the last draw must go before the count is taken, as picked is
    // dereferenced below.
    std::erase_if(shakerotations, [](const engine::Ref<ShakeRotate>& s) { return !s; });
    const int wanted = engine::Random::Range(1, maxObj);
    // With 2 candidates left and 3 wanted, n is 2; with none, the loop is skipped.
    const int n = std::min(wanted, static_cast<int>(shakerotations.size()));
    for (int k = 0; k < n; ++k) {
        const int i = engine::Random::Range(0, static_cast<int>(shakerotations.size()));
        engine::Log::Info(std::to_string(i));
        engine::Ref<ShakeRotate> picked = shakerotations[static_cast<std::size_t>(i)];
        obj.push_back(picked);
        picked->ShakeRotation(false, nullptr);
        // Removing the pick keeps it from being drawn twice in one round, and the next index is
        // drawn from the shortened list.
        shakerotations.erase(shakerotations.begin() + i);
    }
}
