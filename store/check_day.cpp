/*
 * CountVideo changes only the copy in memory, LoadData overwrites that copy from the store and
 * SaveData writes it back, so LoadData has to run before the first video is counted.
 */
#include "store/check_day.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/device/wall_clock.h"
#include "engine/prefs/player_prefs.h"

std::string CheckDay::LastDayPlay() { return engine::PlayerPrefs::GetString(lastDayPlay); }

void CheckDay::SetLastDayPlay(const std::string& day) { engine::PlayerPrefs::SetString(lastDayPlay, day); }

int CheckDay::CountInday() { return engine::PlayerPrefs::GetInt(numInDay, 0); }

void CheckDay::SetCountInday(int count) { engine::PlayerPrefs::SetInt(numInDay, count); }

std::string CheckDay::Today() { return engine::WallClock::Format(engine::WallClock::Today()); }

void CheckDay::LoadData() {
    const std::string today = Today();
    // The first run stores today before the comparison below, so it takes the equal branch.
    if (engine::PlayerPrefs::GetInt(firstCheckDay) == 0) {
        SetLastDayPlay(today);
        engine::PlayerPrefs::SetInt(firstCheckDay, 1);
    }
    if (LastDayPlay() == today) {
        engine::Log::Info("====> to day == last day");
    } else {
        // Equality is the only test, so a clock set back a day also restarts the count.
        SetLastDayPlay(today);
        SetCountInday(0);
    }
    NumInDay = CountInday();
}

void CheckDay::SaveData() { SetCountInday(NumInDay); }

void CheckDay::CountVideo() {
    if (NumInDay < std::numeric_limits<int>::max()) ++NumInDay;
}
