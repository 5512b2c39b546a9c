/*
 * Holds the counter's state: the joined count starts at zero, and the total is only displayed
 * beside it, never used as a cap.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

// A "joined / total" counter panel for interface events.
class AddPlayers : public engine::Component {
public:
    static inline engine::Ref<AddPlayers> instance;

    engine::Ref<engine::GameObject> addPlayersPanel;
    engine::Ref<engine::Text> playerCountText;
    int addPlayers = 0;
    int playerTotalCount = 0;

    void Awake() override;
    void AddPlayerText();
};
