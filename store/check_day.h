#pragma once

#include <string>

// The day's count of rewarded videos watched to the end. It lives in memory
// while the app runs, is restored when the app starts (and restarts at 0 on a
// new calendar day of the device's wall clock) and is stored when the app
// quits; a run that ends without the quit notification loses the videos
// counted since start-up.
class CheckDay {
public:
    static constexpr const char* lastDayPlay = "LastDayPlay";
    static constexpr const char* numInDay = "countInDay";
    static constexpr const char* firstCheckDay = "firstCheckDay";

    static inline int NumInDay = 0;

    static std::string LastDayPlay();
    static void SetLastDayPlay(const std::string& day);
    static int CountInday();
    static void SetCountInday(int count);

    // Today's text form: the date at midnight in the device's date-and-time form.
    static std::string Today();

    static void LoadData();
    static void SaveData();
    // One more video watched to the end; the count stops at the largest int.
    static void CountVideo();
};
