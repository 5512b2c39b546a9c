/*
 * Puts hand-written JSON into the preferences and checks how the notification store reads it back.
 * Schedule and Notification build a valid text in which single values can be swapped, so a broken
 * case differs from the good one in a single place. A good text must give its entries back, and a
 * broken one must give an empty schedule and one warning with the reason. The store and the
 * preferences are both static, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "sdk/local_notifications/local_notifications.h"
#include "tests/support/test_world.h"

using sdk::LocalNotifications;

namespace {

constexpr const char* kKey = "sdk.localNotifications";
// The fixed start of the warning. The reason is appended directly, which is why the text ends in a
// space.
constexpr const char* kUnreadable = "Local notifications: the stored schedule is unreadable and starts empty: ";
constexpr const char* kIdRange = "\"id\" is not a whole number from -2147483648 to 2147483647";
constexpr const char* kFireTimeRange =
    "\"fireTime\" is not a whole number from -9223372036854775808 to 9223372036854775807";

// Wraps one notification in an otherwise valid schedule with a single channel.
std::string Schedule(const std::string& notification) {
    return R"({"nextId": 3, "channels": [{"id": "default_channel", "name": "Default", "description": "d",)"
           R"( "importance": 3}], "notifications": [)" +
           notification + "]}";
}

// The arguments are pasted in as raw JSON, not as quoted text. This lets a case pass a string as
// "\"2\"", a fraction as 1.5 or a number too large for any C++ integer type used here.
std::string Notification(const std::string& id, const std::string& fireTime, const std::string& delivered = "false") {
    return R"({"id": )" + id + R"(, "channel": "default_channel", "title": "T", "text": "x", "smallIcon": "s",)" +
           R"( "largeIcon": "l", "fireTime": )" + fireTime + R"(, "repeatInterval": 0, "delivered": )" + delivered +
           "}";
}

class StoredScheduleTest : public testing_support::TestWorld {
protected:
    StoredScheduleTest() {
        engine::PlayerPrefs::Close();
        LocalNotifications::ResetRun();
    }
    ~StoredScheduleTest() override {
        LocalNotifications::ResetRun();
        engine::PlayerPrefs::Close();
    }
};

TEST_F(StoredScheduleTest, AWellFormedScheduleIsReadBack) {
    // Stored before the test's first query, so that query finds the text already in place.
    engine::PlayerPrefs::SetString(kKey, Schedule(Notification("2", "1790000000", "true")));
    const auto all = LocalNotifications::All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Id, 2);
    EXPECT_EQ(all[0].Notification.FireTime, 1790000000);
    // The status comes from the stored "delivered" flag, which is true here in place of the
    // helper's default.
    EXPECT_EQ(LocalNotifications::CheckScheduledNotificationStatus(2), sdk::NotificationStatus::Delivered);
    EXPECT_EQ(LocalNotifications::Channels().size(), 1u);
}

// A stored text together with the reason that its warning must give.
struct BrokenSchedule {
    const char* label;
    std::string text;
    std::string reason;
};
void PrintTo(const BrokenSchedule& broken, std::ostream* out) { *out << broken.label; }

class StoredScheduleRefused : public StoredScheduleTest, public ::testing::WithParamInterface<BrokenSchedule> {};

// A schedule that cannot be read is dropped whole, with one line naming what is wrong.
TEST_P(StoredScheduleRefused, StartsEmptyWithOneLine) {
    engine::PlayerPrefs::SetString(kKey, GetParam().text);
    EXPECT_TRUE(LocalNotifications::All().empty());
    // Prefix and reason are matched together and must occur once, so neither a repeated warning
    // nor one with another reason passes.
    EXPECT_EQ(LogCount(engine::LogKind::Warning, kUnreadable + GetParam().reason), 1);
}

// The first three cases break the text outside any notification, the others a single field. The
// limits are probed one past the end: 2147483648 for a 32-bit id and 9223372036854775808 for a
// 64-bit time. The last case stores 1 as the flag, which is a number and not a JSON boolean.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredScheduleRefused,
    ::testing::Values(
        BrokenSchedule{"NotJson", "{\"nextId\": ", "it is not JSON"},
        BrokenSchedule{"NotAnObject", "[1, 2]", "an entry is not an object"},
        BrokenSchedule{"NoNotifications", R"({"nextId": 2, "channels": []})", "\"notifications\" is missing"},
        BrokenSchedule{"IdATextNotANumber", Schedule(Notification("\"2\"", "1")), kIdRange},
        BrokenSchedule{"IdPastTheIntLimit", Schedule(Notification("2147483648", "1")), kIdRange},
        BrokenSchedule{"FireTimeAFraction", Schedule(Notification("2", "1.5")), kFireTimeRange},
        BrokenSchedule{"FireTimePastInt64", Schedule(Notification("2", "9223372036854775808")), kFireTimeRange},
        BrokenSchedule{"DeliveredNotAFlag", Schedule(Notification("2", "1", "1")),
                       "\"delivered\" is not true or false"}),
    [](const ::testing::TestParamInfo<BrokenSchedule>& param) { return std::string(param.param.label); });

}  // namespace
