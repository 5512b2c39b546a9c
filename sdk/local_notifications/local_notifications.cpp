/*
 * Keeps a schedule of notifications as one JSON text in the preferences store and hands out those
 * that have fallen due. A change loads the whole schedule into a local copy, edits it and stores
 * it back, so the store is the single source of truth between calls. Poll drives delivery: it
 * collects the due entries, stores their new state, then shows them and calls the listeners.
 * Listeners, the opened-from notification and the moment of the last poll live in memory for the
 * current run only. A channel has to be registered before anything can be scheduled on it.
 */
#include "sdk/local_notifications/local_notifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/device/wall_clock.h"
#include "engine/prefs/player_prefs.h"
#include "sdk/local_notifications/desktop_notifier.h"

namespace sdk {

namespace {

using Json = nlohmann::json;

// The whole schedule sits under this key as one object with nextId, channels and notifications.
constexpr const char* kStoreKey = "sdk.localNotifications";

// Entries are only ever Scheduled or Delivered. Unknown is the answer for an id without an entry,
// and Store could not keep it, since it writes the status as a true or false "delivered".
struct Entry {
    ReceivedNotification notice;
    NotificationStatus status = NotificationStatus::Scheduled;
};

// The parsed form of the stored text. Each caller works on its own copy, so an edit is lost unless
// that copy goes through Store.
struct State {
    int nextId = 1;
    std::vector<NotificationChannel> channels;
    std::vector<Entry> entries;

    // Null when no entry has the id. The pointer leads into the vector, so it must not be used
    // after entries are added or erased.
    Entry* Find(int id) {
        auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.notice.Id == id; });
        return it == entries.end() ? nullptr : &*it;
    }
};

// What belongs to one app run and is not stored; ResetRun replaces it as a whole.
struct Run {
    std::vector<LocalNotifications::ReceivedHandler> handlers;
    std::optional<ReceivedNotification> openedFrom;
    // The wall-clock second and the store's change count of the last poll:
    // with both the same, nothing has fallen due since.
    std::optional<std::pair<std::int64_t, std::uint64_t>> lastPoll;
};

Run& CurrentRun() {
    static Run run;
    return run;
}

// Reads the fields of one stored object. Every check comes before its
// conversion, so nothing here throws: the page build cannot catch a throw.
class StoredFields {
public:
    // The problem text is shared with the caller and doubles as the error flag: while it is empty,
    // reading goes on. After the first failure the readers return empty values, so a caller can
    // read several fields and check ok() once at the end.
    StoredFields(const Json& object, std::string& problem) : object_(object), problem_(problem) {
        if (!object.is_object()) Fail("an entry", "an object");
    }

    // Find returns null only with a problem recorded, so ok() also means that value is not null.
    std::string Text(const char* key) {
        const Json* value = Find(key);
        if (value && !value->is_string()) Fail(key, "a string");
        return ok() ? value->get<std::string>() : std::string();
    }

    // Unsigned numbers are compared as unsigned, because one above the signed 64-bit maximum would
    // turn negative if converted first. They are not checked against low, so low must not be above
    // zero. Read through Int, 3000000000 exceeds 2147483647 and fails; a number with a fraction
    // part, such as 5.0, fails too.
    std::int64_t Integer(const char* key, std::int64_t low, std::int64_t high) {
        const Json* value = Find(key);
        if (!value) return 0;
        const bool fits = value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                              : value->is_number_integer() && value->get<std::int64_t>() >= low &&
                                    value->get<std::int64_t>() <= high;
        if (fits) return value->get<std::int64_t>();
        Fail(key, "a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        return 0;
    }

    // The range check in Integer makes the narrowing cast lossless; after a failure the result is
    // 0.
    int Int(const char* key) {
        return static_cast<int>(Integer(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    // The order matters: ok() is tested first, which keeps a null value from being read.
    bool Flag(const char* key) {
        const Json* value = Find(key);
        if (value && !value->is_boolean()) Fail(key, "true or false");
        return ok() && value->get<bool>();
    }

    // Gives a pointer into the parsed document, valid as long as that document lives, or null
    // after a problem.
    const Json* List(const char* key) {
        const Json* value = Find(key);
        if (value && !value->is_array()) Fail(key, "a list");
        return ok() ? value : nullptr;
    }

    bool ok() const { return problem_.empty(); }

private:
    // Looks nothing up once a problem is recorded, so the first missing or wrong field is the one
    // that gets reported.
    const Json* Find(const char* key) {
        if (!ok()) return nullptr;
        const auto it = object_.find(key);
        if (it != object_.end()) return &*it;
        problem_ = "\"" + std::string(key) + "\" is missing";
        return nullptr;
    }

    // Keeps the first problem and ignores later ones. Field names are quoted, the whole-entry case
    // is not: "title" is not a string, but: an entry is not an object.
    void Fail(const std::string& what, const std::string& expected) {
        if (!ok()) return;
        const bool entry = what == "an entry";
        problem_ = (entry ? what : "\"" + what + "\"") + " is not " + expected;
    }

    const Json& object_;
    std::string& problem_;
};

// Stops at the first problem and returns what it has so far. Callers must look at problem before
// using the result; Load throws a partial state away.
State Read(const Json& j, std::string& problem) {
    State state;
    StoredFields top(j, problem);
    // nextId may be absent, which leaves it at 1, and a stored value below 1 is raised to 1. The
    // is_object test comes first because a top level that is not an object has no keys to ask for.
    if (j.is_object() && j.contains("nextId")) state.nextId = std::max(1, top.Int("nextId"));
    const Json* channels = top.List("channels");
    const Json* notifications = top.List("notifications");
    if (!top.ok()) return state;
    for (const Json& c : *channels) {
        StoredFields f(c, problem);
        // Braced initialisers run from left to right, so the fields are read, and a problem
        // reported, in this order.
        NotificationChannel channel{f.Text("id"), f.Text("name"), f.Text("description"), f.Int("importance")};
        if (!f.ok()) return state;
        state.channels.push_back(std::move(channel));
    }
    constexpr std::int64_t kLow = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int64_t>::max();
    for (const Json& n : *notifications) {
        StoredFields f(n, problem);
        Entry e;
        e.notice.Id = f.Int("id");
        e.notice.Channel = f.Text("channel");
        e.notice.Notification = {f.Text("title"),     f.Text("text"),
                                 f.Text("smallIcon"), f.Text("largeIcon"),
                                 f.Integer("fireTime", kLow, kHigh), f.Integer("repeatInterval", kLow, kHigh)};
        e.status = f.Flag("delivered") ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
        // Checked before the entry is added, because after a failure its fields hold filler
        // values.
        if (!f.ok()) return state;
        state.entries.push_back(std::move(e));
    }
    return state;
}

// Empty text means nothing was stored yet and gives a fresh state without a warning. Parsing runs
// with exceptions off, so bad text comes back as a discarded value, not as a throw. One bad field
// rejects the whole schedule.
State Load() {
    const std::string text = engine::PlayerPrefs::GetString(kStoreKey);
    if (text.empty()) return State{};
    const Json j = Json::parse(text, nullptr, false);
    std::string problem = j.is_discarded() ? "it is not JSON" : "";
    State state = problem.empty() ? Read(j, problem) : State{};
    if (problem.empty()) return state;
    engine::Log::Warning("Local notifications: the stored schedule is unreadable and starts empty: " + problem);
    return State{};
}

// Writes the whole schedule over the old one. The keys must match those that Read asks for, since
// Read treats a missing field as a problem.
void Store(const State& state) {
    Json channels = Json::array();
    for (const auto& c : state.channels) {
        // The JSON library turns a braced list of pairs that each start with a string into an
        // object.
        channels.push_back({{"id", c.Id}, {"name", c.Name}, {"description", c.Description}, {"importance", c.Importance}});
    }
    Json notifications = Json::array();
    for (const auto& e : state.entries) {
        const LocalNotification& n = e.notice.Notification;
        notifications.push_back({{"id", e.notice.Id}, {"channel", e.notice.Channel}, {"title", n.Title},
                                 {"text", n.Text}, {"smallIcon", n.SmallIcon}, {"largeIcon", n.LargeIcon},
                                 {"fireTime", n.FireTime}, {"repeatInterval", n.RepeatInterval},
                                 {"delivered", e.status == NotificationStatus::Delivered}});
    }
    const Json j = {{"nextId", state.nextId}, {"channels", channels}, {"notifications", notifications}};
    // With the replace handler, text that is not valid UTF-8 gets replacement characters; the
    // default handler would throw here.
    engine::PlayerPrefs::SetString(kStoreKey, j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

bool HasChannel(const State& state, const std::string& id) {
    return std::any_of(state.channels.begin(), state.channels.end(), [&](const auto& c) { return c.Id == id; });
}

}  // namespace

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    State state = Load();
    if (HasChannel(state, channel.Id)) return;
    state.channels.push_back(channel);
    Store(state);
}

std::vector<NotificationChannel> LocalNotifications::Channels() { return Load().channels; }

// The id comes from the stored counter, so numbering carries on across runs. A fire time already
// past is accepted, and the next Poll that reads the schedule delivers it.
int LocalNotifications::SendNotification(const LocalNotification& notification, const std::string& channel) {
    State state = Load();
    if (!HasChannel(state, channel)) {
        engine::Log::Warning("Local notifications: no channel \"" + channel + "\"; the notification is dropped");
        return -1;
    }
    const int id = state.nextId;
    // The counter stays at INT32_MAX once there, since adding one would overflow a signed int.
    state.nextId = id == INT32_MAX ? id : id + 1;
    state.entries.push_back({{id, channel, notification}, NotificationStatus::Scheduled});
    Store(state);
    return id;
}

// An id that was cancelled, or removed by a tap, is Unknown just like one that was never given
// out.
NotificationStatus LocalNotifications::CheckScheduledNotificationStatus(int id) {
    State state = Load();
    const Entry* entry = state.Find(id);
    return entry ? entry->status : NotificationStatus::Unknown;
}

// Changes nothing, without a warning, when the id is not held, was already delivered or the new
// channel is not registered. A repeating notification stays Scheduled between deliveries, so it
// can still be updated.
void LocalNotifications::UpdateScheduledNotification(int id, const LocalNotification& notification,
                                                     const std::string& channel) {
    State state = Load();
    Entry* entry = state.Find(id);
    if (!entry || entry->status != NotificationStatus::Scheduled || !HasChannel(state, channel)) return;
    entry->notice.Channel = channel;
    entry->notice.Notification = notification;
    Store(state);
}

void LocalNotifications::CancelNotification(int id) {
    State state = Load();
    std::erase_if(state.entries, [id](const Entry& e) { return e.notice.Id == id; });
    Store(state);
}

// Delivered entries stay in the list until they are cancelled by id or tapped.
void LocalNotifications::CancelAllScheduledNotifications() {
    State state = Load();
    std::erase_if(state.entries, [](const Entry& e) { return e.status == NotificationStatus::Scheduled; });
    Store(state);
}

std::vector<ReceivedNotification> LocalNotifications::All() {
    std::vector<ReceivedNotification> out;
    // The range loop keeps the temporary State alive to its end, because it binds a reference to a
    // member of it.
    for (const Entry& e : Load().entries) out.push_back(e.notice);
    return out;
}

void LocalNotifications::AddNotificationReceived(ReceivedHandler handler) {
    CurrentRun().handlers.push_back(std::move(handler));
}

void LocalNotifications::Poll() {
    const std::int64_t now = engine::WallClock::NowSeconds();
    // Fire times are whole seconds and the schedule lives in the store, so a
    // poll in the same second over an unchanged store finds nothing new: the
    // schedule is read and parsed once a second, not every frame.
    const std::pair<std::int64_t, std::uint64_t> moment{now, engine::PlayerPrefs::Changes()};
    if (CurrentRun().lastPoll == moment) return;
    CurrentRun().lastPoll = moment;
    State state = Load();
    std::vector<ReceivedNotification> due;
    for (Entry& e : state.entries) {
        LocalNotification& n = e.notice.Notification;
        // A fire time equal to now counts as due.
        if (e.status != NotificationStatus::Scheduled || n.FireTime > now) continue;
        // Copied before the fire time moves on, so listeners see the time this delivery was due.
        due.push_back(e.notice);
        if (n.RepeatInterval > 0) {
            // Missed repeats while the app was away are shown once, not once each.
            const std::int64_t missed = (now - n.FireTime) / n.RepeatInterval;
            // Lands on the first step of the interval after now. With a fire time of 100, an
            // interval of 60 and now at 250, missed is 150 / 60 = 2 and the next time is 100 + 3 *
            // 60 = 280. Exactly on time, missed is 0 and the next time is 160.
            n.FireTime += (missed + 1) * n.RepeatInterval;
        } else {
            e.status = NotificationStatus::Delivered;
        }
    }
    if (due.empty()) return;
    // Stored before the listeners run: one that schedules or cancels does its own load and store,
    // and writing this copy afterwards would undo that.
    Store(state);
    for (const ReceivedNotification& notice : due) {
        const LocalNotification& n = notice.Notification;
        const bool shown = DesktopNotifier::Show(n.Title, n.Text);
        engine::Log::Info("Local notification " + std::to_string(notice.Id) + " delivered: \"" + n.Title + "\"" +
                          (shown ? " (shown on the desktop)" : " (no desktop notification service)"));
        // A copy: a listener may add listeners.
        const auto handlers = CurrentRun().handlers;
        for (const auto& handler : handlers) handler(notice);
    }
}

std::optional<ReceivedNotification> LocalNotifications::GetLastNotificationIntent() { return CurrentRun().openedFrom; }

void LocalNotifications::SetOpenedFrom(int id) {
    State state = Load();
    Entry* entry = state.Find(id);
    if (!entry) {
        engine::Log::Warning("Local notifications: the app was opened from notification " + std::to_string(id) +
                             ", which the scheduler does not hold");
        // The tap is still reported for an id that is not held, with an empty channel and empty
        // content.
        CurrentRun().openedFrom = ReceivedNotification{id, {}, {}};
        return;
    }
    // Copied before the erase below, which leaves entry pointing at nothing usable.
    CurrentRun().openedFrom = entry->notice;
    // A repeating notification is back to Scheduled after each delivery, so a tap leaves it in the
    // schedule.
    if (entry->status == NotificationStatus::Delivered) {
        std::erase_if(state.entries, [id](const Entry& e) { return e.notice.Id == id; });
        Store(state);
    }
}

// Also clears the last poll, so the next Poll reads the schedule even within the same second. The
// stored schedule is untouched.
void LocalNotifications::ResetRun() { CurrentRun() = Run{}; }

}  // namespace sdk
