/*
 * Keeps the notification schedule as one JSON text in the preferences and works on it without a
 * cache: an operation loads the whole state, changes its copy and, if the change should last,
 * stores it back. Poll compares fire times with the wall clock, saves the new state and then tells
 * the desktop and the listeners. Listeners and the opened-from notification live only in memory,
 * in the Run object, so they have to be set again in each process. Because every load is a fresh
 * copy, a state held across a call that stores would overwrite that call's changes.
 */
#include "sdk/local_notifications/local_notifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/device/wall_clock.h"
#include "engine/prefs/player_prefs.h"
#include "sdk/local_notifications/desktop_notifier.h"

namespace sdk {

namespace {

using Json = nlohmann::json;

constexpr const char* kStoreKey = "sdk.localNotifications";

struct Entry {
    ReceivedNotification notice;
    NotificationStatus status = NotificationStatus::Scheduled;
};

struct State {
    int nextId = 1;
    std::vector<NotificationChannel> channels;
    std::vector<Entry> entries;

    // The pointer leads into entries, so adding or erasing an entry can leave it dangling.
    Entry* Find(int id) {
        auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.notice.Id == id; });
        return it == entries.end() ? nullptr : &*it;
    }
};

struct Run {
    std::vector<LocalNotifications::ReceivedHandler> handlers;
    std::optional<ReceivedNotification> openedFrom;
};

Run& CurrentRun() {
    static Run run;
    return run;
}

// Yields the default state when nothing is stored. Otherwise the channels and notifications must
// be complete: at() throws on a missing key, and one bad entry discards the whole schedule, not
// just itself.
State Load() {
    State state;
    const std::string text = engine::PlayerPrefs::GetString(kStoreKey);
    if (text.empty()) return state;
    try {
        const Json j = Json::parse(text);
        // A missing nextId counts as 1 and a smaller number is raised to 1, so new ids stay clear
        // of 0 and of the -1 that SendNotification returns on failure.
        state.nextId = std::max(1, j.value("nextId", 1));
        for (const Json& c : j.at("channels")) {
            state.channels.push_back({c.at("id"), c.at("name"), c.at("description"), c.at("importance")});
        }
        for (const Json& n : j.at("notifications")) {
            Entry e;
            e.notice.Id = n.at("id");
            e.notice.Channel = n.at("channel");
            e.notice.Notification = {n.at("title"), n.at("text"), n.at("smallIcon"), n.at("largeIcon"),
                                     n.at("fireTime"), n.at("repeatInterval")};
            e.status = n.at("delivered").get<bool>() ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
            state.entries.push_back(std::move(e));
        }
    } catch (const Json::exception& e) {
        engine::Log::Warning(std::string("Local notifications: the stored schedule is unreadable and starts empty: ") +
                             e.what());
        // A new State, because the local one may already hold the entries read before the
        // exception. The unreadable text stays in the preferences until the next Store replaces
        // it.
        return State{};
    }
    return state;
}

void Store(const State& state) {
    Json channels = Json::array();
    for (const auto& c : state.channels) {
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
    // The replace handler swaps invalid UTF-8 for the replacement character; with the default
    // handler, dump would throw on such a title or text.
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

// The id counter is stored together with the new entry, so cancelling a notification later does
// not free its id. A refused send returns before Store and uses up no id.
int LocalNotifications::SendNotification(const LocalNotification& notification, const std::string& channel) {
    State state = Load();
    if (!HasChannel(state, channel)) {
        engine::Log::Warning("Local notifications: no channel \"" + channel + "\"; the notification is dropped");
        return -1;
    }
    const int id = state.nextId;
    state.nextId = id == INT32_MAX ? id : id + 1;
    state.entries.push_back({{id, channel, notification}, NotificationStatus::Scheduled});
    Store(state);
    return id;
}

// Unknown covers both an id that was never given out and one whose notification has been removed.
NotificationStatus LocalNotifications::CheckScheduledNotificationStatus(int id) {
    State state = Load();
    const Entry* entry = state.Find(id);
    return entry ? entry->status : NotificationStatus::Unknown;
}

void LocalNotifications::UpdateScheduledNotification(int id, const LocalNotification& notification,
                                                     const std::string& channel) {
    State state = Load();
    Entry* entry = state.Find(id);
    // Only an entry that is still waiting can be changed: a delivered one is not brought back, and
    // an unregistered channel leaves the old content in place.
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

void LocalNotifications::CancelAllScheduledNotifications() {
    State state = Load();
    std::erase_if(state.entries, [](const Entry& e) { return e.status == NotificationStatus::Scheduled; });
    Store(state);
}

std::vector<ReceivedNotification> LocalNotifications::All() {
    std::vector<ReceivedNotification> out;
    // The loop binds to a member of the temporary State, which keeps that whole object alive until
    // the loop ends.
    for (const Entry& e : Load().entries) out.push_back(e.notice);
    return out;
}

void LocalNotifications::AddNotificationReceived(ReceivedHandler handler) {
    CurrentRun().handlers.push_back(std::move(handler));
}

void LocalNotifications::Poll() {
    State state = Load();
    // One reading of the clock serves the whole pass, so all entries are judged against the same
    // moment.
    const std::int64_t now = engine::WallClock::NowSeconds();
    std::vector<ReceivedNotification> due;
    for (Entry& e : state.entries) {
        LocalNotification& n = e.notice.Notification;
        if (e.status != NotificationStatus::Scheduled || n.FireTime > now) continue;
        // Copied before the fire time moves on, so listeners see the time this delivery was due,
        // not the next one.
        due.push_back(e.notice);
        if (n.RepeatInterval > 0) {
            // Missed repeats while the app was away are shown once, not once each.
            const std::int64_t missed = (now - n.FireTime) / n.RepeatInterval;
            // Moves to the first slot after now while keeping the original rhythm. With FireTime
            // 100, interval 60 and now 250, missed is 150 / 60 = 2 and the new time is 100 + 3 *
            // 60 = 280. When now is exactly 100, missed is 0 and the next time is 160.
            n.FireTime += (missed + 1) * n.RepeatInterval;
        } else {
            e.status = NotificationStatus::Delivered;
        }
    }
    if (due.empty()) return;
    // Must come before the listeners run: a listener may send or cancel notifications, which loads
    // and stores the state itself, and a later Store from here would undo that. It also keeps a
    // nested Poll from delivering the same entries again.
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
        // The id is still recorded, with empty channel and content, so GetLastNotificationIntent
        // can report that the app was opened from a notification.
        CurrentRun().openedFrom = ReceivedNotification{id, {}, {}};
        return;
    }
    // The notice is copied out first, since erasing below invalidates the entry pointer. A
    // repeating notification is still Scheduled after delivery, so a tap does not remove it.
    CurrentRun().openedFrom = entry->notice;
    if (entry->status == NotificationStatus::Delivered) {
        std::erase_if(state.entries, [id](const Entry& e) { return e.notice.Id == id; });
        Store(state);
    }
}

void LocalNotifications::ResetRun() { CurrentRun() = Run{}; }

}  // namespace sdk
