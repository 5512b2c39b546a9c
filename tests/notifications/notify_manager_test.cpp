/*
 * Drives the notification manager and the local notification store under a wall clock set by the
 * test, with a recording callback in place of real desktop pop-ups. Scheduling writes entries,
 * stepping the world delivers those that are due, and the tests read the store, the recorded
 * titles and the log. The notification state, clock, callback and preferences are process-wide, so
 * the fixture resets them before and after each test.
 */
#include "services/notifications/notify_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/device/wall_clock.h"
#include "engine/prefs/player_prefs.h"
#include "sdk/local_notifications/desktop_notifier.h"
#include "sdk/local_notifications/local_notifications.h"
#include "tests/support/test_world.h"

using sdk::LocalNotifications;
using sdk::NotificationStatus;

namespace {

constexpr std::int64_t kDay = 86400;

class NotifyManagerTest : public testing_support::TestWorld {
protected:
    NotifyManagerTest() {
        engine::PlayerPrefs::Close();
        LocalNotifications::ResetRun();
        engine::WallClock::Set({2026, 12, 22, 9, 30, 0});
        // Records the title and returns true in place of showing a pop-up. The callback captures
        // the fixture, so the destructor has to remove it before the list of titles is gone.
        sdk::DesktopNotifier::SetShower([this](const std::string& title, const std::string&) {
            shown.push_back(title);
            return true;
        });
    }
    ~NotifyManagerTest() override {
        sdk::DesktopNotifier::SetShower({});
        LocalNotifications::ResetRun();
        engine::WallClock::UseSystemClock();
        engine::PlayerPrefs::Close();
    }

    // Adds the manager and runs one frame, so its start-up work is done when the pointer is
    // returned.
    NotifyManager* Start() {
        auto* manager = world.CreateGameObject("NotifyManager")->AddComponent<NotifyManager>();
        Step();
        return manager;
    }

    std::vector<std::string> shown;
};

TEST_F(NotifyManagerTest, OneInstanceRegistersTheChannelOnceAndASecondCopyRemovesItself) {
    NotifyManager* first = Start();
    EXPECT_EQ(NotifyManager::instance.get(), first);
    // Held through a Ref and not a raw pointer, because the object is expected to be destroyed;
    // the Ref then tests false.
    engine::Ref<NotifyManager> second = world.CreateGameObject("NotifyManager")->AddComponent<NotifyManager>();
    Step(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(NotifyManager::instance.get(), first);
    const auto channels = LocalNotifications::Channels();
    // The second copy must not have registered the channel again before it went.
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].Id, "default_channel");
    EXPECT_EQ(channels[0].Name, "Default Channel");
    EXPECT_EQ(channels[0].Description, "For Generic notifications");
    EXPECT_EQ(channels[0].Importance, 3);
}

TEST_F(NotifyManagerTest, SchedulingTwiceLeavesOneDailyReminderDueADayAfterTheSecondCall) {
    NotifyManager* manager = Start();
    manager->SendNotiRewardAndroid();
    RunFor(120.0f);
    // Read just before the second call, so the due time below can be tied to that call and not to
    // the first.
    const std::int64_t second = engine::WallClock::NowSeconds();
    manager->SendNotiRewardAndroid();
    const auto pending = LocalNotifications::All();
    ASSERT_EQ(pending.size(), 1u);
    const auto& reminder = pending[0].Notification;
    EXPECT_EQ(reminder.Title, "Varnok!");
    EXPECT_EQ(reminder.Text, "Come back and get your daily reward!");
    EXPECT_EQ(reminder.SmallIcon, "main_icon");
    EXPECT_EQ(reminder.LargeIcon, "icon_0");
    EXPECT_EQ(reminder.FireTime, second + kDay);
    EXPECT_EQ(reminder.RepeatInterval, kDay);
    EXPECT_EQ(pending[0].Channel, "default_channel");

    manager->SendNotiRewardAndroidDaily("Title", "Body");
    // The variant with its own texts also replaces the pending reminder instead of adding one; its
    // large icon shows which call the entry came from.
    ASSERT_EQ(LocalNotifications::All().size(), 1u);
    EXPECT_EQ(LocalNotifications::All()[0].Notification.LargeIcon, "app_icon_large");
}

TEST_F(NotifyManagerTest, PauseAndResumeChangeNothingWithoutANotificationOfThatId) {
    NotifyManager* manager = Start();
    manager->SendNotiRewardAndroid();
    const auto before = LocalNotifications::All();
    // The manager's identifier has not been pointed at the scheduled reminder, so neither call may
    // touch that entry.
    manager->OnApplicationPause(true);
    manager->OnApplicationPause(false);
    const auto after = LocalNotifications::All();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].Notification.Title, before[0].Notification.Title);
    EXPECT_EQ(after[0].Notification.FireTime, before[0].Notification.FireTime);
}

TEST_F(NotifyManagerTest, PauseReplacesTheScheduledOneWhichIsDeliveredAtOnceAndResumeRemovesIt) {
    NotifyManager* manager = Start();
    manager->SendNotiRewardAndroid();
    // Set by hand to the scheduled entry, so that the pause finds something to replace.
    manager->identifier = LocalNotifications::All()[0].Id;
    manager->OnApplicationPause(true);
    ASSERT_EQ(LocalNotifications::All().size(), 1u);
    EXPECT_EQ(LocalNotifications::All()[0].Notification.Title, "Reminder Notification!");
    // An interval of zero marks a notification that does not repeat, unlike the daily reminder it
    // replaced.
    EXPECT_EQ(LocalNotifications::All()[0].Notification.RepeatInterval, 0);

    // The replacement is due at once, so a single frame delivers it.
    Step();
    EXPECT_EQ(LocalNotifications::CheckScheduledNotificationStatus(manager->identifier), NotificationStatus::Delivered);
    EXPECT_EQ(shown, std::vector<std::string>{"Reminder Notification!"});
    const std::string id = std::to_string(manager->identifier);
    // The callback's log lines must each appear exactly once; a handler registered twice would
    // double them.
    for (const std::string& line : {"Notification received : " + id, std::string(" .Title: Reminder Notification!"),
                                    std::string(" .Body: You've paused the game!"),
                                    std::string(" .Channel: default_channel"), std::string("send noti")}) {
        EXPECT_EQ(LogCount(engine::LogKind::Info, line), 1) << line;
    }

    // The delivered notification does not repeat, and coming back clears it, so the store ends up
    // empty.
    manager->OnApplicationPause(false);
    EXPECT_TRUE(LocalNotifications::All().empty());
}

TEST_F(NotifyManagerTest, DailyReminderIsDeliveredADayLaterAndStaysScheduledForTheNextDay) {
    NotifyManager* manager = Start();
    manager->SendNotiRewardAndroid();
    const std::int64_t due = LocalNotifications::All()[0].Notification.FireTime;
    // One day and one minute after the fixture's start time, just past the moment the reminder
    // falls due.
    engine::WallClock::Set({2026, 12, 23, 9, 31, 0});
    Step();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(LocalNotifications::CheckScheduledNotificationStatus(LocalNotifications::All()[0].Id),
              NotificationStatus::Scheduled);
    // The next date is counted from the old due time and not from the delivery, so the late minute
    // does not shift the daily hour.
    EXPECT_EQ(LocalNotifications::All()[0].Notification.FireTime, due + kDay);
    Step(5);
    EXPECT_EQ(shown.size(), 1u) << "delivered once, not every frame";
}

// Stands in for two runs of the program that share one preferences file.
TEST_F(NotifyManagerTest, TheScheduleOutlivesTheRunAndARunOpenedFromItSaysSoOnce) {
    const std::string file = (std::filesystem::temp_directory_path() / "varnok_notify_test.db").string();
    // Removes what an interrupted earlier test may have left, so the first run starts with an
    // empty store.
    std::filesystem::remove(file);
    engine::PlayerPrefs::Open(file);
    Start()->SendNotiRewardAndroid();
    const int id = LocalNotifications::All()[0].Id;
    // The first manager has to go, or the one started for the second run would remove itself as a
    // copy.
    world.DestroyImmediate(NotifyManager::instance->gameObject());
    engine::PlayerPrefs::Close();
    // Drops the state held in memory, so whatever the second run finds must have come from the
    // file.
    LocalNotifications::ResetRun();

    engine::PlayerPrefs::Open(file);
    // Checked before a manager exists in the second run: the stored schedule is enough by itself.
    EXPECT_EQ(LocalNotifications::CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
    EXPECT_EQ(LogCount(engine::LogKind::Info, "App was opened with notification!"), 0);
    // Set before the manager starts, because the manager reports the opening notification; the
    // extra frames afterwards show that it does so only once.
    LocalNotifications::SetOpenedFrom(id);
    Start();
    Step(3);
    EXPECT_EQ(LogCount(engine::LogKind::Info, "App was opened with notification!"), 1);
    ASSERT_TRUE(LocalNotifications::GetLastNotificationIntent());
    EXPECT_EQ(LocalNotifications::GetLastNotificationIntent()->Notification.Title, "Varnok!");
    engine::PlayerPrefs::Close();
    std::filesystem::remove(file);
}

TEST_F(NotifyManagerTest, AnUnreadableStoredScheduleStartsEmptyWithOneWarning) {
    // Stored before the manager starts, so its first use of the schedule meets text that is not
    // JSON.
    engine::PlayerPrefs::SetString("sdk.localNotifications", "{not json");
    Start();
    // The channel is still registered, so the bad text costs the old schedule but does not stop
    // the manager from working.
    EXPECT_EQ(LocalNotifications::Channels().size(), 1u);
    int warnings = 0;
    for (const auto& line : log().lines) warnings += line.kind == engine::LogKind::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
