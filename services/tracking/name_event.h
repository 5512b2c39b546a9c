#pragma once

// The prefixes of the game's analytics events; an event is named
// "<prefix>_<argument>".
enum class NameEvent {
    CompleteLevel = 0,
    LossLevel = 1,
    WatchVideoReward = 2,
    TypeAds = 3,
};

const char* NameEventName(NameEvent value);

// Kinds of tracked interface actions, for editor data.
enum class EventTracking {
    ClickButton = 0,
};
