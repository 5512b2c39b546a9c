#pragma once

#include "common/interface_link.h"

// What the level shows when something happens to a figure: a recruit joins,
// the skin changes, a key is picked up, the leader falls.
class CrowdEvents {
public:
    static inline GameCommon::InterfaceLink<CrowdEvents> current;

    // One vibration (and the log line "vibrate") when vibration is switched on.
    virtual void Vibrate() = 0;
    // Tints the particle material with the chosen skin's texture.
    virtual void SetParticle() = 0;
    // Shows the key icons up to the stored key count.
    virtual void ShowKey() = 0;
    // The run is lost: the defeat panel replaces the in-play panel, its retry button a second later.
    virtual void ShowDefeat() = 0;

protected:
    ~CrowdEvents() = default;
};
