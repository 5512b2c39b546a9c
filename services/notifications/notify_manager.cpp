/*
 * Keeps a single notification manager alive across scene loads and schedules reminders through the
 * local notifications kit. Start claims the static instance, registers the channel and adds the
 * listener; Update then polls the kit, and OnDestroy gives the claim up. Both public senders end
 * in Schedule, which replaces whatever was scheduled before.
 */
#include "services/notifications/notify_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/wall_clock.h"
#include "sdk/local_notifications/local_notifications.h"

namespace {

// Shared by the registration in Start and by the later sends and updates, which must name the same
// channel.
constexpr const char* kChannel = "default_channel";
// In seconds, 86,400, to match WallClock::NowSeconds.
constexpr std::int64_t kOneDay = 24 * 60 * 60;

}  // namespace

void NotifyManager::Start() {
    // A second copy returns before the channel and listener are set up, so received notifications
    // are not logged twice.
    if (instance && instance.get() != this) {
        engine::World::Current().Destroy(gameObject());
        return;
    }
    instance = this;
    engine::World::Current().DontDestroyOnLoad(gameObject());
    sdk::LocalNotifications::RegisterNotificationChannel(
        {kChannel, "Default Channel", "For Generic notifications", 3});
    sdk::LocalNotifications::AddNotificationReceived([](const sdk::ReceivedNotification& received) {
        engine::Log::Info("Notification received : " + std::to_string(received.Id));
        engine::Log::Info(" .Title: " + received.Notification.Title);
        engine::Log::Info(" .Body: " + received.Notification.Text);
        engine::Log::Info(" .Channel: " + received.Channel);
        engine::Log::Info("send noti");
    });
    if (sdk::LocalNotifications::GetLastNotificationIntent()) engine::Log::Info("App was opened with notification!");
}

// The scheduler delivers on the main thread, so the app gives it a turn every frame.
void NotifyManager::Update() {
    // A duplicate may still get a frame before it is removed, so only the claimed instance polls.
    if (instance.get() == this) sdk::LocalNotifications::Poll();
}

void NotifyManager::OnDestroy() {
    // A duplicate being destroyed must not clear the claim of the instance that stays.
    if (instance.get() == this) instance.reset();
}

void NotifyManager::SendNotiRewardAndroid() {
    Schedule("Varnok!", "Come back and get your daily reward!", "icon_0");
}

void NotifyManager::SendNotiRewardAndroidDaily(const std::string& tittle, const std::string& content) {
    Schedule(tittle, content, "app_icon_large");
}

void NotifyManager::Schedule(const std::string& title, const std::string& text, const std::string& largeIcon) {
    // Cancelling first is what keeps one reminder pending: asking again moves it to a day from now
    // instead of adding another.
    sdk::LocalNotifications::CancelAllScheduledNotifications();
    const std::int64_t now = engine::WallClock::NowSeconds();
    // The fifth value is the due time and the last the repeat interval; (now + kOneDay) - now
    // comes to 86,400 seconds.
    sdk::LocalNotification notification{title, text, "main_icon", largeIcon, now + kOneDay, (now + kOneDay) - now};
    sdk::LocalNotifications::SendNotification(notification, kChannel);
}

void NotifyManager::OnApplicationPause(bool /*paused*/) {
    if (instance.get() != this) return;
    switch (sdk::LocalNotifications::CheckScheduledNotificationStatus(identifier)) {
        case sdk::NotificationStatus::Scheduled:
            // The due time is the present moment, and the interval is 0 where Schedule passes a
            // whole day.
            sdk::LocalNotifications::UpdateScheduledNotification(
                identifier,
                {"Reminder Notification!", "You've paused the game!", "main_icon", "icon_0",
                 engine::WallClock::NowSeconds(), 0},
                kChannel);
            break;
        case sdk::NotificationStatus::Delivered:
            sdk::LocalNotifications::CancelNotification(identifier);
            break;
        // No notification is known under this identifier, so there is nothing to update or cancel.
        case sdk::NotificationStatus::Unknown:
            break;
    }
}
