#pragma once

#include "common/interface_link.h"

// What the crowd leader's run shows on the level's screen: the level label,
// coins, the defeat panel's retry button and the rating prompt.
class LeaderScreen {
public:
    static inline GameCommon::InterfaceLink<LeaderScreen> current;

    // The run has started: the level label takes the place of the game's title.
    virtual void ShowLevelTitle() = 0;
    // Coins paid out (the bonus value) and coins picked up on the track.
    virtual void AddCoins(int totalcoinValue) = 0;
    virtual void CollectCoins(int totalcoinValue) = 0;
    // Hides the retry button and brings it back one second later (unscaled).
    virtual void DelayShowRetry() = 0;
    // Opens the rating prompt.
    virtual void ShowRate() = 0;

protected:
    ~LeaderScreen() = default;
};
