#pragma once

// Stand-in for the phone's local-notification scheduler. Channels and
// notifications are kept in the preferences store (under one key of its
// own), so what a run schedules is still there in the next run, as on a
// phone. Times are the device's wall clock in local seconds. Delivery runs
// from Poll() on the main thread: a due notification becomes delivered (a
// repeating one is delivered and scheduled again one interval later), the
// received listeners hear of it, and the desktop shows it when it can.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 3;
};

struct LocalNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    std::int64_t FireTime = 0;
    // Seconds between deliveries; 0 fires once.
    std::int64_t RepeatInterval = 0;
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

struct ReceivedNotification {
    int Id = 0;
    std::string Channel;
    LocalNotification Notification;
};

class LocalNotifications {
public:
    // Registering a channel again with the same id changes nothing.
    static void RegisterNotificationChannel(const NotificationChannel& channel);
    static std::vector<NotificationChannel> Channels();

    // Schedules on a registered channel and returns the new id (ids start at 1
    // and are never reused); -1, with one warning, for an unknown channel.
    static int SendNotification(const LocalNotification& notification, const std::string& channel);
    static NotificationStatus CheckScheduledNotificationStatus(int id);
    // Puts `notification` in the place of scheduled notification `id`, keeping the id.
    static void UpdateScheduledNotification(int id, const LocalNotification& notification, const std::string& channel);
    // Removes a scheduled or delivered notification.
    static void CancelNotification(int id);
    static void CancelAllScheduledNotifications();
    // Every notification the scheduler holds, scheduled or delivered, by id.
    static std::vector<ReceivedNotification> All();

    using ReceivedHandler = std::function<void(const ReceivedNotification&)>;
    static void AddNotificationReceived(ReceivedHandler handler);
    // Delivers what is due at the wall clock's now.
    static void Poll();

    // The notification the player tapped to open the app, when there was one.
    static std::optional<ReceivedNotification> GetLastNotificationIntent();
    // The system hands over the notification the app was opened from (the
    // runner's --opened-from-notification). A tap on a delivered notification
    // also removes it, as phones do.
    static void SetOpenedFrom(int id);

    // Forgets listeners and the opened-from notification (a new app run, tests).
    static void ResetRun();
};

}  // namespace sdk
