#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

// The second network's demo panel: buttons that drive its adapter by hand.
class AdsVelaDemo : public engine::Component {
public:
    engine::Ref<engine::Text> notice;

    void OnButtonShowInterstitial();
    void OnButtonShowVideoReward();
};
