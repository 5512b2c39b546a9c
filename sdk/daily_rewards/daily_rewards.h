#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sdk {

// One day's prize of the calendar.
struct DailyReward {
    int reward = 0;
    std::string unit;
};

// The calendar's prize table, a data asset ("DailyRewards"): one prize per
// day of the seven-day round.
struct DailyRewardsTable {
    std::vector<DailyReward> rewards;
};

// Stand-in for the daily-reward calendar component: one shared instance
// that offers one prize per calendar day of the device's wall clock, days 1
// to 7 in turn and round again. Its state is two preferences:
// "DailyRewardsLastClaim" (the wall-clock time of the last claim, as local
// seconds in text) and "DailyRewardsLastDay" (the day number last paid).
// Moving the clock back never opens a second claim: a last claim that lies
// in the future counts as made today (and is stored so), and the calendar
// opens again after the next midnight.
class DailyRewards {
public:
    static constexpr int kDays = 7;
    static constexpr const char* kLastClaimKey = "DailyRewardsLastClaim";
    static constexpr const char* kLastDayKey = "DailyRewardsLastDay";

    static DailyRewards& Instance();

    // The prize-claimed event: each listener gets the claimed day's number.
    int AddClaimListener(std::function<void(int day)> listener);
    void RemoveClaimListener(int id);

    // The table in use; without one (or for an empty one, or one with an
    // amount below 0, refused with one line) the built-in round of 50, 100,
    // 150, 200, 250, 300 and 500 coins.
    void SetTable(const DailyRewardsTable* table);
    // The prize of day 1..7; nothing (0, "") for other days.
    DailyReward GetReward(int day) const;

    bool IsReady() const;
    // The day the next claim pays (1..7).
    int NextDay() const;
    // Seconds until a prize is ready again; 0 while one is.
    std::int64_t SecondsUntilNext() const;
    // "Next reward in HH:MM:SS".
    std::string TimeDueText() const;

    // Pays today's prize: stores the claim and tells the listeners, whose
    // writes are stored with it in one group. False when no prize is ready
    // (nothing happens), or when the group could not be stored (the store
    // holds what it held before, and the prize is still to claim).
    bool Claim();

private:
    std::vector<DailyReward> rewards_;
    std::map<int, std::function<void(int)>> listeners_;
    int nextListener_ = 1;
};

}  // namespace sdk
