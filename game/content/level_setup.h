#pragma once

#include "common/interface_link.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

struct Map;

// The level being set up, as the map loader and the theme switcher see it:
// the loader hands over the map's values before the level controller
// starts, the theme reads the bonus flag and hands over the castle's points.
class LevelSetup {
public:
    static inline GameCommon::InterfaceLink<LevelSetup> current;

    // The map being played: its bonus flag, ID, boss health and guard count.
    virtual void TakeMap(const Map& map) = 0;
    virtual bool BonusLevel() const = 0;
    // The spot the victory hero jumps to, and the castle door of the town in use.
    virtual void TakeWinSpot(engine::Ref<engine::GameObject> posWin) = 0;
    virtual void TakeCastleDoor(engine::Ref<engine::GameObject> door) = 0;

protected:
    ~LevelSetup() = default;
};
