/*
 * Picks the crowd list that callers share; without a Player, listPlayer falls back to the level's
 * own list.
 */
#include "game/crowd/level_link.h"

#include "game/crowd/movement.h"

std::vector<engine::Ref<engine::GameObject>>& LevelLink::listPlayer() {
    if (leadersList_ && Player) return Player->listAddPlayer;
    return ownList_;
}

void LevelLink::UseLeadersList() {
    ownList_.clear();
    leadersList_ = true;
}
