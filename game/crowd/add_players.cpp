/*
 * Raises the joined count by one per AddPlayerText call and rewrites the label, for example "3/
 * 10".
 */
#include "game/crowd/add_players.h"

#include <string>

void AddPlayers::Awake() { instance = this; }

void AddPlayers::AddPlayerText() {
    if (addPlayersPanel) addPlayersPanel->SetActive(true);
    ++addPlayers;
    if (playerCountText) {
        playerCountText->text = std::to_string(addPlayers) + "/ " + std::to_string(playerTotalCount);
    }
}
