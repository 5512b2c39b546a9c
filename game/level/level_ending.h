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

    // Reads the level this level is played as: "levelChoose" after a level
    // was picked from the list in this run, else "level".
    void ReadPlayedLevel(bool picked);
    int PlayedLevel() const { return playedLevel_; }

    void DelayWin(LevelDetail& level);
    void ShowWinUI(LevelDetail& level);
    // Stores the payout and the next level together (a run cut short on the
    // victory panel keeps both or neither), then shows the victory panel.
    void ShowWin(LevelDetail& level);
    // Whether ShowWin has run in this level, stored or not.
    bool PaidOut() const { return paidOut_; }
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
    int playedLevel_ = 0;
    bool picked_ = false;
    bool paidOut_ = false;
    bool endingReported_ = false;
    bool leaving_ = false;
};
