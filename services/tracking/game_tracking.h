#pragma once

#include <string>

#include "services/tracking/name_event.h"

// Builds the names of the game's analytics events and sends them. Each event
// is a bare name: the variable part (level, panel, ad type) is folded into it.
class GameTracking {
public:
    // Callers pass the stored "level", the number of levels completed before.
    static void LogCompleteLevel(int level);
    static void LogLossLevel(int level);
    // `inPanel` names where the video was asked for, such as "panel_WIN".
    static void LogWatchVideoReward(const std::string& inPanel);
    // `typeAds` names the preferred network and format, such as "Admob_Full".
    static void LogTypeAds(const std::string& typeAds);

    // "<prefix>_<argument>".
    static std::string EventName(NameEvent prefix, const std::string& argument);
};
