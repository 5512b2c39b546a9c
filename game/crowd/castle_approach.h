#pragma once

#include "common/interface_link.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

// The finish line as a crossing figure sees it: on a bonus level the crowd
// wins there; otherwise the castle fight begins and the figures gather in
// front of the castle until the leader's arrival sends the first wave.
class CastleApproach {
public:
    static inline GameCommon::InterfaceLink<CastleApproach> current;

    virtual bool BonusLevel() const = 0;
    // Where figures that crossed the line are moved: the parent of everything in the fight.
    virtual engine::Transform* CombatParent() const = 0;
    // A figure crossed the line of a bonus level: the crowd has won.
    virtual void ReachBonusFinish() = 0;
    // A figure crossed the line of a castle level: the first one brings out
    // the boss and the guards. Answers the point the figure gathers at.
    virtual engine::Vector3 ReachCastle() = 0;
    // The leader has reached its gathering point: the first wave goes.
    virtual void LeaderGathered() = 0;

protected:
    ~CastleApproach() = default;
};
