#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

// The treasure chest at the end of a bonus track. Opening it swings the lid
// up and bursts a fountain of coin copies out of it; the coins are a show,
// the payout is the level ending's.
class ChestWin : public engine::Component {
public:
    static constexpr int kBurstCoins = 40;
    static constexpr float kBurstGap = 0.01f;
    static constexpr float kLidSeconds = 0.5f;
    static constexpr float kUpwardPush = 800.0f;

    // The lid, turned open about its local x.
    engine::Ref<engine::GameObject> nap;
    // A coin inside the chest with a physics body; copies go under its parent.
    engine::Ref<engine::GameObject> coin;

    // Each call restarts the lid from where it stands and bursts 40 more coins.
    void OpenChest();

private:
    engine::Routine Burst();
};
