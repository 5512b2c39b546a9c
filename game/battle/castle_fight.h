#pragma once

#include <vector>

#include "common/interface_link.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// The castle fight as the boss and the guards see it: the boss's health for
// this level, where he walks to, the crowd he fights, the guards still
// standing, and the end of the fight.
class CastleFight {
public:
    static inline GameCommon::InterfaceLink<CastleFight> current;

    // The boss's health for this level (the map's `healDef`).
    virtual int BossHealth() const = 0;
    // The point the boss walks to for the fight (`posMove`); null when the scene has none.
    virtual engine::GameObject* BossSpot() const = 0;
    // The fighting crowd and the guards still standing; a fighter that falls leaves its list.
    virtual std::vector<engine::Ref<engine::GameObject>>& Crowd() = 0;
    virtual std::vector<engine::Ref<engine::GameObject>>& Guards() = 0;
    // The fight is over: won when the boss fell, lost when the crowd did.
    virtual void FightOver(bool crowdWon) = 0;

protected:
    ~CastleFight() = default;
};
