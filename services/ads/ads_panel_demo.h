#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

// The first network's demo panel: buttons that drive its adapter by hand.
class AdsPanelDemo : public engine::Component {
public:
    // Hidden (its object) after a completed video.
    engine::Ref<engine::Component> option;

    void OnButtonShowInterstitial();
    void OnButtonShowVideoReward();
    void CheckActive() {}
    void OnButtonShowBaner() {}
};
