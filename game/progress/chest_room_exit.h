#pragma once

#include "common/interface_link.h"
#include "engine/core/game_object.h"

// Where the chest room hands the victory back to the level: its panel, and
// the payout and victory panel that follow it.
class ChestRoomExit {
public:
    static inline GameCommon::InterfaceLink<ChestRoomExit> current;

    virtual engine::GameObject* ChestRoom() const = 0;
    // Pays out the win and shows the victory panel.
    virtual void ShowWin() = 0;

protected:
    ~ChestRoomExit() = default;
};
