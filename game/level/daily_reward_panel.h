#pragma once

class LevelDetail;

namespace sdk {
class DailyRewardsInterface;
}

// The level controller's side of the daily-reward calendar: the calendar's
// panel (shown through its canvas when a prize is ready or the button asks),
// the claim handler that pays the day's coins, and the listener on the
// calendar, held from the controller's start until it is disabled.
class DailyRewardPanel {
public:
    void Hide(LevelDetail& level);
    // Listens for claims and shows the panel when a prize is ready.
    void Open(LevelDetail& level);
    void StopListening();
    bool Shown(const LevelDetail& level) const;

    void OnClaimPrizeDailyRewards(LevelDetail& level, int day);
    void OnClickDailyReward(LevelDetail& level);

private:
    static sdk::DailyRewardsInterface* Calendar(const LevelDetail& level);

    int claimListener_ = 0;
};
