#pragma once

#include "common/interface_link.h"

// Whether the run takes the player's play, stop and steering: the leader and
// the steering ask the level before they act.
class PlayGate {
public:
    static inline GameCommon::InterfaceLink<PlayGate> current;

    // The castle phase has begun: play, stop and steering are ignored from then on.
    virtual bool CastlePhaseBegun() const = 0;
    // A panel that takes the finger is open: shop, level list, more apps or daily rewards.
    virtual bool PanelOpen() const = 0;

protected:
    ~PlayGate() = default;
};
