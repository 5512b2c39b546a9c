/*
 * Folds an event kind and its argument into one name and passes it to TrackingEvent. The Log
 * methods share EventName, so the format is set in one place.
 */
#include "services/tracking/game_tracking.h"

#include "engine/core/log.h"
#include "services/tracking/tracking_event.h"

// Spelled out by hand, so a new enumerator needs its own case here.
const char* NameEventName(NameEvent value) {
    switch (value) {
        case NameEvent::CompleteLevel: return "CompleteLevel";
        case NameEvent::LossLevel: return "LossLevel";
        case NameEvent::WatchVideoReward: return "WatchVideoReward";
        case NameEvent::TypeAds: return "TypeAds";
    }
    // Reached only by a value outside the enumerators; EventName would then give a name such as
    // "_5".
    return "";
}

std::string GameTracking::EventName(NameEvent prefix, const std::string& argument) {
    // CompleteLevel with level 12 becomes "CompleteLevel_12".
    return engine::FormatLine("{0}_{1}", {NameEventName(prefix), argument});
}

void GameTracking::LogCompleteLevel(int level) {
    engine::Log::Info("log completelevel");
    TrackingEvent::LogEventTracking(EventName(NameEvent::CompleteLevel, std::to_string(level)));
}

void GameTracking::LogLossLevel(int level) {
    TrackingEvent::LogEventTracking(EventName(NameEvent::LossLevel, std::to_string(level)));
}

void GameTracking::LogWatchVideoReward(const std::string& inPanel) {
    TrackingEvent::LogEventTracking(EventName(NameEvent::WatchVideoReward, inPanel));
}

void GameTracking::LogTypeAds(const std::string& typeAds) {
    TrackingEvent::LogEventTracking(EventName(NameEvent::TypeAds, typeAds));
}
