#pragma once

#include <string>

// The thin layer between the game and the analytics service: events by name,
// without parameters, plus the service's standard events.
class TrackingEvent {
public:
    static void LogEventTracking(const std::string& keyTracking);

    static void LogSignUp();
    static void LogLogin();
    static void LogShare();
    static void LogTutorialBegin();
    static void LogTutorialComplete();
    static void LogEventJoinGroup();
    static void LogSearch();
    static void LogSelectContent();
    static void LogSpendVirtualCurrency();
};
