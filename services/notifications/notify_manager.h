#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

// The game's local notifications: one channel, the daily-reward reminder
// (one pending at a time, due a day after it was asked for and then every
// day), and a reminder when the app goes to the background. One instance
// lives for the whole app run; a second copy removes itself.
class NotifyManager : public engine::Component {
public:
    static inline engine::Ref<NotifyManager> instance;

    // The notification the pause handler looks at. The game never sets it.
    int identifier = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void SendNotiRewardAndroid();
    void SendNotiRewardAndroidDaily(const std::string& tittle, const std::string& content);

private:
    void Schedule(const std::string& title, const std::string& text, const std::string& largeIcon);
};
