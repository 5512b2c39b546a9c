#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"

// The turn out and back that the rotators share: turn `object` to `target`
// (world Euler angles, the shortest way), rest `pause` seconds of unscaled
// time, turn back to `start`, then call `done`. The tweens run in game time
// and belong to `object`; the pause and `done` are dropped with `owner`.
struct OutAndBackTurn {
    engine::Vector3 start{0.0f};
    engine::Vector3 target{0.0f};
    float outSeconds = 2.0f;
    float backSeconds = 2.0f;
    float pause = 0.05f;
    engine::Ease ease = engine::Ease::Unset;

    // False, with one warning per `warned`, when a duration, the pause or an angle is unusable.
    bool Check(const engine::Component& owner, const char* typeName, bool& warned) const;
    void Run(engine::Component& owner, engine::Transform& object, std::function<void()> done) const;
};
