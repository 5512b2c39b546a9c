#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

// The level being played, as the game below the level controller sees it:
// the map's fight values and the few things the leader and the steering ask
// of the level. The level controller derives from it; the crowd, the map
// loader and the castle fight reach it through `current` and never include
// the controller's header.
class LevelLink : public engine::Component {
public:
    // The level controller of the loaded level scene; null once it is destroyed.
    static inline engine::Ref<LevelLink> current;

    // The fight values of the map being played; the map loader sets them
    // before the level controller starts.
    bool bonusLevel = false;
    int idLV = 0;
    int healDef = 0;
    int numEnemy = 0;
    // The castle phase has begun: the leader ignores play, stop and steering from then on.
    bool isSpawnDeffender = false;

    // A panel that takes the finger is open: shop, level list, more apps or daily rewards.
    virtual bool PanelOpen() const = 0;
    // The run has started: the level label takes the place of the game's title.
    virtual void ShowLevelTitle() = 0;
    // Coins paid out (victory, video) and coins picked up on the track.
    virtual void AddCoins(int totalcoinValue) = 0;
    virtual void CollectCoins(int totalcoinValue) = 0;
    // Hides the retry button and brings it back one second later (unscaled).
    virtual void DelayShowRetry() = 0;
    // Opens the rating prompt.
    virtual void ShowRate() = 0;
    // One vibration (and the log line "vibrate") when vibration is switched on.
    virtual void Vibrate() = 0;
    // Tints the particle material with the chosen skin's texture.
    virtual void SetParticle() = 0;
};
