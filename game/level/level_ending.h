#pragma once

class LevelDetail;

// The panels that end a level: the victory payout and panel (after the
// chest room when the player holds three keys), the defeat panel with its
// delayed retry button, and the once-per-level guards of the panels' buttons.
class LevelEnding {
public:
    // A victory's payout: bonusCoin plus the whole part of bonusCoin x 0.1 x
    // levelCoin, in single precision as it has always been computed, kept
    // within a 32-bit count (330 at coin level 1 for the default 300).
    static int Payout(int bonusCoin, int levelCoin);

    void DelayWin(LevelDetail& level);
    void ShowWinUI(LevelDetail& level);
    void ShowWin(LevelDetail& level);
    void ShowDefeat(LevelDetail& level);
    void DelayShowRetry(LevelDetail& level);

    // Once per level: false when this level's ending has been reported already
    // (a tap again after an interstitial that failed, which left the panel up).
    bool FirstEndingReport();
    // Once per level: false when the level scene is already being left (a tap
    // while the load is pending).
    bool BeginLeaving();
    bool Leaving() const { return leaving_; }

private:
    bool endingReported_ = false;
    bool leaving_ = false;
};
