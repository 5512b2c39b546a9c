/*
 * Captures what a new tween starts from; negative seconds become 0, which completes on the first
 * advance.
 */
#include "engine/tween/tween_state.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

TweenState::TweenState(const TweenTarget& target_, float seconds)
    : target(&target_.object()),
      holder(&target_.gameObject()),
      duration(std::max(0.0f, seconds)),
      startFrame(Time::frameCount) {}

}  // namespace engine
