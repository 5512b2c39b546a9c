#include "engine/prefs/prefs_store.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text_excerpt.h"
#include "engine/platform/persistent_storage.h"
#include "engine/prefs/prefs_file.h"
#include "engine/prefs/sqlite_connection.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// WAL with synchronous=NORMAL: a commit is appended to the -wal file by a plain
// write(), without fsync. Once write() has returned the bytes sit in the
// kernel's page cache, which outlives the process, so a crash or a SIGKILL
// right after a set loses nothing: the next open replays the log. Only a power
// loss or a kernel crash can drop the latest commits, and even then the file
// stays consistent. FULL would close that gap with an fsync per set, which
// costs milliseconds on phone flash for values that are set in the middle of
// play; Save() syncs everything for the moments that must survive even that.
constexpr const char* kSetupSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

// One game process owns its store. Holding the file lock for the whole run
// keeps the log's index in private memory instead of a shared -shm file, which
// makes a read several times cheaper (the game reads the store on every
// getter), and a second copy of the game gets "busy" instead of interleaving
// its writes. Other tools read the file once the game has closed it. It has to
// be set before the first read.
constexpr const char* kLockingSql = "PRAGMA locking_mode=EXCLUSIVE;";

// Waiting this long for another connection's lock covers a checkpoint in
// progress; a store that stays locked is in use by another process.
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kMemoryNote = "; keeping preferences in memory for this run";

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

struct PrefsStore::Impl {
    explicit Impl(const std::string& path) : db(path) {}

    // Opens, checks and prepares; on failure `db.ok()` is false or `failure` says why.
    bool Prepare() {
        if (!db.ok()) return false;
        sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
        // Closing normally checkpoints the log into the main file and deletes
        // it; a store that turns out to be damaged must be kept as it was.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db.Exec(kLockingSql);
        std::string check = db.QueryText("PRAGMA quick_check(2)");
        if (!db.ok()) return false;
        if (check != "ok") {
            failure = "integrity check failed: " + check;
            damaged = true;
            return false;
        }
        if (!db.Exec(kSetupSql)) return false;
        get = db.Prepare("SELECT value FROM prefs WHERE key = ?1");
        set = db.Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        has = db.Prepare("SELECT 1 FROM prefs WHERE key = ?1");
        remove = db.Prepare("DELETE FROM prefs WHERE key = ?1");
        removeAll = db.Prepare("DELETE FROM prefs");
        entries = db.Prepare("SELECT key, value FROM prefs ORDER BY key");
        if (!db.ok()) return false;
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return true;
    }

    std::string Reason() const { return failure.empty() ? db.error() : failure; }

    // Logs a failed step; reads and writes go on with the defaults.
    void Check(int rc, const char* action, std::string_view key) const {
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return;
        Log::Error("Preferences store: could not " + std::string(action) + " \"" + std::string(key) + "\" (" +
                   db.LastError() + ")");
    }

    // Runs a statement that writes, binding the key first.
    template <class BindFn>
    void Write(const SqliteStatement& statement, const char* action, std::string_view key, BindFn bind) {
        {
            auto use = statement.Use();
            use.Text(key);
            bind(use);
            Check(use.Step(), action, key);
        }
        Written();
    }

    // The file changed: the host may have to copy it to lasting storage (a
    // browser's). A store in memory has nothing to copy.
    void Written() const {
        if (onFile) PersistentStorage::FilesChanged();
    }

    // The stored value of `key` if it has the given SQLite type; `convert` turns it
    // into the result, anything else gives `fallback`.
    template <class T, class Convert>
    T Read(std::string_view key, int type, T fallback, Convert convert) const {
        auto use = get.Use();
        use.Text(key);
        int rc = use.Step();
        Check(rc, "read", key);
        if (rc != SQLITE_ROW || sqlite3_column_type(use.get(), 0) != type) return fallback;
        return convert(use.get(), fallback);
    }

    // A whole number another tool stored beyond 32 bits is refused, never
    // wrapped: reads give the fallback, the entry list has no value for it,
    // and one line (per key and run) says so.
    bool FitsInt(std::string_view key, sqlite3_int64 value) const {
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) return true;
        if (refused.emplace(key).second) {
            Log::Error("Preferences store: \"" + Excerpt(key) + "\" holds " + std::to_string(value) +
                       ", outside the 32-bit range; it is read as no value");
        }
        return false;
    }

    // The same for a real beyond a float (or not finite).
    bool FitsFloat(std::string_view key, double value) const {
        if (std::fabs(value) <= std::numeric_limits<float>::max()) return true;
        if (refused.emplace(key).second) {
            Log::Error("Preferences store: \"" + Excerpt(key) + "\" holds " + std::to_string(value) +
                       ", outside a float's range; it is read as no value");
        }
        return false;
    }

    SqliteConnection db;
    bool onFile = false;
    std::string failure;
    bool damaged = false;
    mutable std::set<std::string, std::less<>> refused;
    SqliteStatement get, set, has, remove, removeAll, entries;
};

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl, std::string path) : impl_(std::move(impl)), path_(std::move(path)) {
    impl_->onFile = !path_.empty();
}

PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    auto impl = std::make_unique<Impl>(":memory:");
    // An in-memory database has no file to be damaged; failing here means no memory at all.
    if (!impl->Prepare()) Log::Error("Preferences store: could not create a store in memory (" + impl->Reason() + ")");
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl), {}));
}

std::unique_ptr<PrefsStore> PrefsStore::ReadIntoMemory(const std::string& path) {
    auto copy = [&path](SqliteConnection::Mode mode) -> std::unique_ptr<PrefsStore> {
        SqliteConnection disk(path, mode);
        disk.Exec(kLockingSql);
        if (disk.QueryText("PRAGMA quick_check(2)") != "ok" || !disk.ok()) return nullptr;
        SqliteStatement rows = disk.Prepare("SELECT key, value FROM prefs");
        if (!rows) return nullptr;
        std::unique_ptr<PrefsStore> memory = OpenInMemory();
        sqlite3_stmt* insert = nullptr;
        if (sqlite3_prepare_v2(memory->impl_->db.get(), "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                               &insert, nullptr) != SQLITE_OK) {
            return nullptr;
        }
        auto use = rows.Use();
        int rc;
        // Values keep their stored types, whatever they are.
        while ((rc = use.Step()) == SQLITE_ROW) {
            sqlite3_bind_value(insert, 1, sqlite3_column_value(use.get(), 0));
            sqlite3_bind_value(insert, 2, sqlite3_column_value(use.get(), 1));
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        return rc == SQLITE_DONE ? std::move(memory) : nullptr;
    };
    std::unique_ptr<PrefsStore> read = copy(SqliteConnection::Mode::ReadOnly);
    // In a folder that cannot be written even the read lock's files cannot be
    // made; with no log file beside it the database file holds everything.
    std::error_code ec;
    if (!read && !fs::exists(path + "-wal", ec)) read = copy(SqliteConnection::Mode::Immutable);
    return read;
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path) {
    const std::string name = "Preferences store " + path;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(fs::status(path, ec))) {
        Log::Error(name + " is not a file" + kMemoryNote);
        return OpenInMemory();
    }
    if (!existed && fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);

    auto impl = std::make_unique<Impl>(path);
    if (impl->Prepare()) return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl), path));

    const std::string reason = impl->Reason();
    const bool busy = IsBusy(impl->db.code());
    const bool damaged = impl->damaged || IsDamage(impl->db.code());
    impl.reset();
    if (busy) {
        Log::Error(name + " is in use by another process (" + reason + ")" + kMemoryNote);
        return OpenInMemory();
    }
    if (!existed) {
        Log::Error(name + " could not be created (" + reason + ")" + kMemoryNote);
        return OpenInMemory();
    }

    // Only a store that is really damaged is moved aside. One that is sound
    // but cannot be written (a read-only file or folder) is read into memory
    // and left as it is.
    if (!damaged) {
        if (auto copy = ReadIntoMemory(path)) {
            Log::Error(name + " cannot be written (" + reason + "); its values are read, and changes are kept in memory for this run");
            return copy;
        }
    }

    std::string moveError;
    const std::string moved = MovePrefsFileAside(path, moveError);
    if (moved.empty()) {
        Log::Error(name + " could not be used (" + reason + ") nor moved aside (" + moveError + ")" + kMemoryNote);
        return OpenInMemory();
    }
    impl = std::make_unique<Impl>(path);
    if (!impl->Prepare()) {
        Log::Error(name + " could not be used (" + reason + "); moved it aside to " + moved +
                   ", but a fresh store could not be created there (" + impl->Reason() + ")" + kMemoryNote);
        return OpenInMemory();
    }
    Log::Error(name + " could not be used (" + reason + "); moved it aside to " + moved + " and started a fresh store");
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl), path));
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    return impl_->Read(key, SQLITE_INTEGER, fallback, [&](sqlite3_stmt* row, int otherwise) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 0);
        return impl_->FitsInt(key, value) ? static_cast<int>(value) : otherwise;
    });
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    return impl_->Read(key, SQLITE_FLOAT, fallback, [&](sqlite3_stmt* row, float otherwise) {
        const double value = sqlite3_column_double(row, 0);
        return impl_->FitsFloat(key, value) ? static_cast<float>(value) : otherwise;
    });
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    return impl_->Read(key, SQLITE_TEXT, std::string(fallback), [](sqlite3_stmt* row, const std::string&) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    });
}

void PrefsStore::SetInt(std::string_view key, int value) {
    impl_->Write(impl_->set, "set", key, [value](auto& use) { use.Integer(value); });
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    impl_->Write(impl_->set, "set", key, [value](auto& use) { use.Real(value); });
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    impl_->Write(impl_->set, "set", key, [value](auto& use) { use.Text(value); });
}

bool PrefsStore::HasKey(std::string_view key) const {
    auto use = impl_->has.Use();
    use.Text(key);
    int rc = use.Step();
    impl_->Check(rc, "look up", key);
    return rc == SQLITE_ROW;
}

void PrefsStore::DeleteKey(std::string_view key) {
    impl_->Write(impl_->remove, "delete", key, [](auto&) {});
}

void PrefsStore::DeleteAll() {
    {
        auto use = impl_->removeAll.Use();
        impl_->Check(use.Step(), "delete", "every key");
    }
    impl_->Written();
}

void PrefsStore::Save() {
    if (path_.empty()) return;
    int rc = sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) Log::Error("Preferences store: could not save " + path_ + " (" + impl_->db.LastError() + ")");
    impl_->Written();
}

std::vector<PrefsEntry> PrefsStore::Entries() const {
    std::vector<PrefsEntry> out;
    auto use = impl_->entries.Use();
    auto text = [&](int column) {
        const char* chars = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), column));
        return std::string(chars ? chars : "", static_cast<std::size_t>(sqlite3_column_bytes(use.get(), column)));
    };
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) {
        PrefsEntry entry{text(0), {}};
        switch (sqlite3_column_type(use.get(), 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(use.get(), 1);
                if (impl_->FitsInt(entry.key, value)) entry.value = static_cast<int>(value);
                break;
            }
            case SQLITE_FLOAT: {
                const double value = sqlite3_column_double(use.get(), 1);
                if (impl_->FitsFloat(entry.key, value)) entry.value = static_cast<float>(value);
                break;
            }
            case SQLITE_TEXT: entry.value = text(1); break;
            default: break;
        }
        out.push_back(std::move(entry));
    }
    impl_->Check(rc, "list", "every key");
    return out;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> out;
    for (PrefsEntry& entry : Entries()) out.push_back(std::move(entry.key));
    return out;
}

}  // namespace engine
