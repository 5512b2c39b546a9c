#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "game/progress/chest.h"

// The chest room after a win with three keys: each key opens one chest of
// the player's choice for a random prize. When the keys run out the player
// may watch one video for three more keys, once per room, or continue to the
// victory panel.
class OpenChest : public engine::Component {
public:
    // The room's key icons, one per key.
    std::vector<engine::Ref<engine::GameObject>> listKey;
    std::vector<engine::Ref<Chest>> listChest;
    engine::Ref<engine::Button> btnAdsKey;
    engine::Ref<engine::Button> btnContinue;

    // Gives the room its three keys and binds the chests and the two buttons.
    void Start() override;
    // Spends a key on chest `id`; nothing without a key or for a chest already open.
    void Open(int id);

    bool videoWatched() const { return watchAds; }

private:
    void InitChest();
    // One prize drawn from listPrize.
    int RandomPrize() const;
    engine::Routine ShowButton();
    void ReopenChest();
    void WatchAdsKey();
    void Continue();

    std::vector<int> listPrize{100, 100, 200, 200, 300, 300, 400};
    bool watchAds = false;
};
