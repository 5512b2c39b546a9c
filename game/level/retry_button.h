#pragma once

#include "engine/core/component.h"

// Behind the retry, next-level and rate buttons of the end-of-level panels:
// reports the level's outcome, moves the level number on after a victory
// and loads the level scene again, each time through an interstitial unless
// the level switches ads off. A second tap while the level is being left
// does nothing, so every ending is reported and stored once.
class RetryButton : public engine::Component {
public:
    // The level number this level was played as.
    int levelNo = 0;

    void Start() override;

    void RetryGame();
    void NextLevel();
    // Opens this game's page in the app store and closes the rating prompt.
    void Rate();
};
