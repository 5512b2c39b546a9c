/*
 * Decides from the stored claim time and the wall clock whether a daily prize is due, which day of
 * the round it is, and pays it. Times are compared by day number and not by elapsed seconds, so a
 * new prize opens at midnight however late the last claim was. The readiness check and the
 * countdown both rest on LastClaim, while Claim writes the two preferences that the next checks
 * read.
 */
#include "sdk/daily_rewards/daily_rewards.h"

#include <charconv>
#include <optional>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/device/wall_clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_transaction.h"

namespace sdk {

namespace {

constexpr std::int64_t kDay = 86400;

const std::vector<DailyReward>& BuiltinRound() {
    static const std::vector<DailyReward> round = {{50, "coins"},  {100, "coins"}, {150, "coins"}, {200, "coins"},
                                                   {250, "coins"}, {300, "coins"}, {500, "coins"}};
    return round;
}

// Integer division rounds towards zero, so times before 0 need one day less: 86399 is day 0 and
// 86400 is day 1, while -1 divides to 0 with a negative remainder and becomes day -1.
std::int64_t FloorDay(std::int64_t seconds) { return seconds / kDay - (seconds % kDay < 0 ? 1 : 0); }

// The stored claim time, or nothing when there is none or it is not a number.
// A claim stored later than now (made while the clock ran ahead) is stored
// again as made now, with one line: it counts as today's claim, and the next
// one opens after the coming midnight instead of on that far day.
std::optional<std::int64_t> LastClaim() {
    // Text counts only if it is a number to its last character, so "123abc" is treated as no
    // claim. Because a future time is corrected here, even the const IsReady can write a
    // preference.
    const std::string text = engine::PlayerPrefs::GetString(DailyRewards::kLastClaimKey);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const std::int64_t now = engine::WallClock::NowSeconds();
    if (value > now) {
        engine::Log::Warning("Daily rewards: the last claim is stored at " + text + ", later than now (" +
                             std::to_string(now) + "); it counts as claimed today");
        engine::PlayerPrefs::SetString(DailyRewards::kLastClaimKey, std::to_string(now));
        value = now;
    }
    return value;
}

}  // namespace

DailyRewards& DailyRewards::Instance() {
    static DailyRewards calendar;
    return calendar;
}

int DailyRewards::AddClaimListener(std::function<void(int day)> listener) {
    // Ids start at 1 and are not reused after a removal. The map is ordered by id, so listeners
    // run in the order they were added.
    const int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void DailyRewards::RemoveClaimListener(int id) { listeners_.erase(id); }

void DailyRewards::SetTable(const DailyRewardsTable* table) {
    // The prizes are copied, so the table need not outlive this call. An empty list is what makes
    // GetReward use the built-in round.
    rewards_ = table ? table->rewards : std::vector<DailyReward>{};
    for (std::size_t i = 0; i < rewards_.size(); ++i) {
        if (rewards_[i].reward >= 0) continue;
        engine::Log::Error("Daily rewards: day " + std::to_string(i + 1) + " of the reward table pays " +
                           std::to_string(rewards_[i].reward) + ", below 0; the table is refused and the built-in one used");
        rewards_.clear();
        return;
    }
}

DailyReward DailyRewards::GetReward(int day) const {
    const std::vector<DailyReward>& round = rewards_.empty() ? BuiltinRound() : rewards_;
    // The limit is the length of the table in use: with a five-day table, days 6 and 7 pay
    // nothing.
    if (day < 1 || day > static_cast<int>(round.size())) return {};
    return round[static_cast<std::size_t>(day - 1)];
}

bool DailyRewards::IsReady() const {
    const std::optional<std::int64_t> last = LastClaim();
    // A claim at 86399 and a check at 86400 fall on different days, so the prize is ready one
    // second later.
    return !last || FloorDay(engine::WallClock::NowSeconds()) > FloorDay(*last);
}

int DailyRewards::NextDay() const {
    const int last = engine::PlayerPrefs::GetInt(kLastDayKey);
    // After day 3 comes 4, and after day 7 comes 7 % 7 + 1 = 1. A stored value outside 1 to 7
    // starts the round again at day 1.
    return last >= 1 && last <= kDays ? last % kDays + 1 : 1;
}

std::int64_t DailyRewards::SecondsUntilNext() const {
    if (IsReady()) return 0;
    const std::int64_t now = engine::WallClock::NowSeconds();
    // At 90000, which is day 1, the next midnight is 2 * 86400 = 172800, leaving 82800 seconds,
    // shown as 23:00:00.
    return (FloorDay(now) + 1) * kDay - now;
}

std::string DailyRewards::TimeDueText() const {
    const std::int64_t left = SecondsUntilNext();
    char text[64];
    std::snprintf(text, sizeof text, "Next reward in %02d:%02d:%02d", static_cast<int>(left / 3600),
                  static_cast<int>(left / 60 % 60), static_cast<int>(left % 60));
    return text;
}

bool DailyRewards::Claim() {
    if (!IsReady()) return false;
    // Read before the new day is stored below, since NextDay works from that same preference.
    const int day = NextDay();
    // The claim and what the listeners pay for it are stored together or not at all.
    engine::PrefsTransaction claim;
    engine::PlayerPrefs::SetString(kLastClaimKey, std::to_string(engine::WallClock::NowSeconds()));
    engine::PlayerPrefs::SetInt(kLastDayKey, day);
    // A copy is walked, so a listener may add or remove listeners while it runs.
    const auto listeners = listeners_;
    for (const auto& entry : listeners) entry.second(day);
    // The listeners have already run when the commit fails, and only preferences go back, so a
    // listener should pay through preferences and not through memory alone.
    if (!claim.Commit()) return false;
    engine::Log::Info("Daily rewards: day " + std::to_string(day) + " claimed");
    return true;
}

}  // namespace sdk
