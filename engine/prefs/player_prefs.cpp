/*
 * Forwards static calls to one process-wide PrefsStore, kept in a function-local static and
 * created in memory on first use if Open() has not run. Writes go through Stored(), which advances
 * the change counter and tells the handler of a failure, except inside a group, where EndGroup()
 * tells it once for the whole. Replacing or dropping the store advances the counter too, so
 * readers know to refresh what they cached.
 */
#include "engine/prefs/player_prefs.h"

#include "engine/core/log.h"
#include "engine/platform/persistent_storage.h"
#include "engine/prefs/prefs_file.h"

namespace engine {

namespace {

std::function<void()>& NotStoredHandler() {
    static std::function<void()> handler;
    return handler;
}

void TellNotStored() {
    // A copy: the handler may replace itself.
    if (std::function<void()> handler = NotStoredHandler()) handler();
}

}  // namespace

std::unique_ptr<PrefsStore>& PlayerPrefs::Current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

std::uint64_t& PlayerPrefs::ChangeCount() {
    static std::uint64_t changes = 0;
    return changes;
}

std::uint64_t PlayerPrefs::Changes() { return ChangeCount(); }

PrefsStore& PlayerPrefs::Store() {
    std::unique_ptr<PrefsStore>& store = Current();
    if (!store) store = PrefsStore::OpenInMemory();
    return *store;
}

void PlayerPrefs::Open(const std::string& path) {
    // The old store has to be released first: a file store holds its lock for as long as it is
    // open, so reopening the same path would find it busy.
    Close();
    // Close() counts only when it had a store to drop, so a first Open() is counted here.
    ++ChangeCount();
    if (path.empty()) {
        if (const std::string problem = PersistentStorage::Problem(); !problem.empty()) {
            Log::Error("Preferences store: the browser refused its storage (" + problem +
                       "); keeping preferences in memory for this run");
            Current() = PrefsStore::OpenInMemory();
            return;
        }
    }
    std::string file = path.empty() ? DefaultPrefsPath() : path;
    if (file.empty()) {
        Log::Error(
            "Preferences store: neither XDG_DATA_HOME nor HOME is set; keeping preferences in memory for this run");
        Current() = PrefsStore::OpenInMemory();
        return;
    }
    Current() = PrefsStore::Open(file);
}

void PlayerPrefs::Close() {
    std::unique_ptr<PrefsStore>& store = Current();
    if (!store) return;
    store->Save();
    store.reset();
    ++ChangeCount();
}

// Asking before Open() creates the in-memory store, whose path is empty.
const std::string& PlayerPrefs::Path() { return Store().path(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::Stored(bool stored) {
    // Counted even when the write failed; at worst a reader reads again needlessly.
    ++ChangeCount();
    if (!stored && !Store().InGroup()) TellNotStored();
    return stored;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Stored(Store().SetInt(key, value)); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Stored(Store().SetFloat(key, value)); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Stored(Store().SetString(key, value)); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Stored(Store().DeleteKey(key)); }
void PlayerPrefs::DeleteAll() { Stored(Store().DeleteAll()); }
void PlayerPrefs::Save() { Store().Save(); }
void PlayerPrefs::BeginGroup() { Store().BeginGroup(); }

bool PlayerPrefs::EndGroup() {
    PrefsStore& store = Store();
    // True at any depth, so it takes the second InGroup() below to single out the last level:
    // ending depth 2 leaves a group open and stays silent, ending depth 1 leaves none and may call
    // the handler.
    const bool outermost = store.InGroup();
    const bool stored = store.EndGroup();
    // A group that could not be stored takes its writes back.
    ++ChangeCount();
    if (outermost && !store.InGroup() && !stored) TellNotStored();
    return stored;
}

void PlayerPrefs::SetNotStoredHandler(std::function<void()> handler) { NotStoredHandler() = std::move(handler); }
std::vector<std::string> PlayerPrefs::Keys() { return Store().Keys(); }

std::vector<PrefsEntry> PlayerPrefs::Entries() { return Store().Entries(); }

}  // namespace engine
