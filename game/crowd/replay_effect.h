#pragma once

#include "engine/core/component.h"

// Plays the object's particle effects again each time it is re-enabled, so
// a pooled effect bursts on every spawn, not only on its first.
class ReplayEffect : public engine::Component {
public:
    void OnEnable() override;
};
