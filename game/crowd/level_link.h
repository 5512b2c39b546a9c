#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class Movement;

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
    // The spot the victory hero jumps to and the castle door of the town in
    // use; the theme hands them over when the level starts.
    engine::Ref<engine::GameObject> posWin;
    engine::Ref<engine::GameObject> door;
    // The castle phase has begun: the leader ignores play, stop and steering from then on.
    bool isSpawnDeffender = false;

    // The crowd leader.
    engine::Ref<Movement> Player;
    // Parent of everything in the castle fight: the figures that crossed the
    // finish line, the boss and the guards.
    engine::Ref<engine::Transform> combatTransform;
    // Where the first wave gathers when there are guards, and where the boss stands.
    engine::Ref<engine::GameObject> posMove;
    engine::Ref<engine::GameObject> posSpawnBoss;
    // The guards still standing.
    std::vector<engine::Ref<engine::GameObject>> listEnemy;

    // The crowd that fights and celebrates. Once the castle phase begins it
    // is the leader's own crowd list, one list shared by all who change it.
    std::vector<engine::Ref<engine::GameObject>>& listPlayer();
    // Empties the list held so far and makes listPlayer the leader's list.
    void UseLeadersList();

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

    // ---- the end of the track
    // Shows the key icons up to the stored key count.
    virtual void ShowKey() = 0;
    // The run is lost: the defeat panel replaces the in-play panel, its retry button a second later.
    virtual void ShowDefeat() = 0;
    // A point of the area the crowd gathers in after the finish line.
    virtual engine::Vector3 RandomGatheringPoint() = 0;
    // The castle fight begins: the boss and the guards come out.
    virtual void SpawnDeffender() = 0;
    // Sends the whole crowd to the area in front of `pos`; the guards attack.
    virtual void MovePlayer(engine::GameObject* pos, int time) = 0;
    // The victory sequence, at once or half a second from now.
    virtual void Win() = 0;
    virtual void DelayWin() = 0;

private:
    bool leadersList_ = false;
    std::vector<engine::Ref<engine::GameObject>> ownList_;
};
