#include "engine/prefs/prefs_store.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/std_compat.h"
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

// The tables of the file other than the store's own and SQLite's, joined by "; ".
constexpr const char* kForeignTablesSql =
    "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') AND name <> 'prefs' "
    "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name";
// The store's table as this version writes it: "key|TEXT|1; value||0" (name, declared type, key).
constexpr const char* kLayoutSql = "SELECT name || '|' || type || '|' || pk FROM pragma_table_info('prefs') ORDER BY cid";
constexpr const char* kOwnLayout = "key|TEXT|1; value||0";

// The shortest text that reads back as `value`.
std::string NumberText(double value) {
    char text[32];
    const auto end = ToChars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The whole of `text` as a number, or nothing.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = FromChars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

struct PrefsStore::Impl {
    explicit Impl(const std::string& path) : db(path) {}

    // Why a file that opened cannot serve as the game's writable store.
    enum class Refusal { None, Damaged, Foreign, OtherLayout, Unwritable, Busy };

    // Opens, checks and prepares; on failure `db.ok()` is false or `refusal`
    // and `failure` say why. Nothing is written to a file that is refused.
    bool Prepare() {
        if (!db.ok()) return false;
        sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
        // Closing normally checkpoints the log into the main file and deletes
        // it; a store that turns out to be damaged must be kept as it was.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db.Exec(kLockingSql);
        std::string check = db.QueryText("PRAGMA quick_check(2)");
        if (!db.ok()) return false;
        if (check != "ok") return Refuse(Refusal::Damaged, "integrity check failed: " + check);
        if (std::string foreign = db.QueryText(kForeignTablesSql); !foreign.empty()) {
            return Refuse(Refusal::Foreign, foreign);
        }
        if (std::string layout = db.QueryText(kLayoutSql); !layout.empty() && layout != kOwnLayout) {
            return Refuse(Refusal::OtherLayout, layout);
        }
        if (!db.ok()) return false;
        // A file that opened for writing may still refuse writes: a log file
        // beside it that belongs to another user is opened read-only, and then
        // only taking the write lock tells. The connection stays fit to read.
        if (sqlite3_db_readonly(db.get(), "main") == 1) return Refuse(Refusal::Unwritable, "the file is read-only");
        if (const int rc = sqlite3_exec(db.get(), "BEGIN IMMEDIATE; COMMIT;", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            std::string why = db.LastError();
            if (sqlite3_get_autocommit(db.get()) == 0) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return Refuse(IsBusy(rc) ? Refusal::Busy : Refusal::Unwritable, why);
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

    bool Refuse(Refusal why, std::string reason) {
        refusal = why;
        failure = std::move(reason);
        return false;
    }

    std::string Reason() const { return failure.empty() ? db.error() : failure; }

    static std::string Failed(const char* action, std::string_view key, const std::string& why) {
        return "could not " + std::string(action) + " \"" + Excerpt(key) + "\" (" + why + ")";
    }

    // Logs a failed step; reads and writes go on with the defaults.
    void Check(int rc, const char* action, std::string_view key) const {
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return;
        Log::Error("Preferences store: " + Failed(action, key, db.LastError()));
    }

    // Runs a statement that writes, binding the key first. Inside a group a
    // failure is kept for the group's one line, and ends the group's writes.
    template <class BindFn>
    bool Write(const SqliteStatement& statement, const char* action, std::string_view key, BindFn bind) {
        if (groupDepth > 0 && !groupFailure.empty()) return false;
        int rc;
        {
            auto use = statement.Use();
            use.Text(key);
            bind(use);
            rc = use.Step();
        }
        const bool done = rc == SQLITE_DONE;
        if (groupDepth > 0) {
            if (!done) groupFailure = Failed(action, key, db.LastError());
            return done;
        }
        Check(rc, action, key);
        Written();
        return done;
    }

    void BeginGroup() {
        if (groupDepth++ > 0) return;
        groupFailure.clear();
        saveAfterGroup = false;
        if (!db.ok() || sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            groupFailure = "could not begin (" + db.LastError() + ")";
        }
    }

    // Commits the outermost group, or rolls it back when any of it failed.
    bool EndGroup() {
        if (groupDepth == 0) return true;
        if (--groupDepth > 0) return groupFailure.empty();
        if (groupFailure.empty() && sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            groupFailure = "could not commit (" + db.LastError() + ")";
        }
        const bool stored = groupFailure.empty();
        if (!stored) {
            // SQLite rolls some failures back by itself; the rest are undone here.
            if (sqlite3_get_autocommit(db.get()) == 0) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            Log::Error("Preferences store: " + groupFailure +
                       "; none of the changes made together with it were stored, and the store holds what it held before them");
        }
        groupFailure.clear();
        if (stored) Written();
        return stored;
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

    // The stored value of `key` as a number: an integer, a real, or a text
    // that is a number as a whole; `kind` is what the caller keeps there
    // (SQLITE_INTEGER or SQLITE_FLOAT). Nothing for a missing key or NULL.
    // A value of another kind says so in one line per key and run; one that
    // is no number reads as `fallback`.
    template <class T>
    std::optional<T> ReadNumber(std::string_view key, int kind, T fallback) const {
        auto use = get.Use();
        use.Text(key);
        const int rc = use.Step();
        Check(rc, "read", key);
        if (rc != SQLITE_ROW) return std::nullopt;
        sqlite3_stmt* row = use.get();
        const int type = sqlite3_column_type(row, 0);
        if (type == SQLITE_NULL) return std::nullopt;
        if (type == kind) {
            if (kind == SQLITE_INTEGER) {
                const sqlite3_int64 value = sqlite3_column_int64(row, 0);
                if (!FitsInt(key, value)) return std::nullopt;
                return static_cast<T>(value);
            }
            const double value = sqlite3_column_double(row, 0);
            if (!FitsFloat(key, value)) return std::nullopt;
            return static_cast<T>(value);
        }
        const char* wanted = kind == SQLITE_INTEGER ? "a whole number" : "a float";
        std::string held;
        std::optional<double> number;
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            number = sqlite3_column_double(row, 0);
            held = type == SQLITE_INTEGER ? "the integer " + std::to_string(sqlite3_column_int64(row, 0))
                                          : "the real " + NumberText(*number);
        } else if (type == SQLITE_TEXT) {
            const std::string_view text(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
            number = ParseNumber(text);
            held = "the text \"" + Excerpt(text) + "\"";
        } else {
            held = "bytes";
        }
        const bool fits = number && (kind == SQLITE_INTEGER
                                         ? *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max()
                                         : std::fabs(*number) <= std::numeric_limits<float>::max());
        // An integer beyond 53 bits reads through a double; only one within an int is taken.
        const T value = fits ? static_cast<T>(kind == SQLITE_INTEGER ? std::trunc(*number) : *number) : fallback;
        if (noted.emplace(key).second) {
            Log::Warning("Preferences store: \"" + Excerpt(key) + "\" holds " + held +
                         (fits ? std::string(" where ") + wanted + " is kept" : std::string(", not ") + wanted) +
                         "; it is read as " + NumberText(static_cast<double>(value)));
        }
        return value;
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
    Refusal refusal = Refusal::None;
    mutable std::set<std::string, std::less<>> refused;
    // Keys whose value of another kind has been said.
    mutable std::set<std::string, std::less<>> noted;
    int groupDepth = 0;
    // Why the open group cannot be stored; empty while it can.
    std::string groupFailure;
    bool saveAfterGroup = false;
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

std::unique_ptr<PrefsStore> PrefsStore::CopyIntoMemory(SqliteConnection& disk) {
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
}

std::unique_ptr<PrefsStore> PrefsStore::ReadIntoMemory(const std::string& path) {
    auto copy = [&path](SqliteConnection::Mode mode) -> std::unique_ptr<PrefsStore> {
        SqliteConnection disk(path, mode);
        disk.Exec(kLockingSql);
        if (disk.QueryText("PRAGMA quick_check(2)") != "ok" || !disk.ok()) return nullptr;
        return CopyIntoMemory(disk);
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
    const Impl::Refusal refusal = impl->refusal;
    const bool busy = refusal == Impl::Refusal::Busy || IsBusy(impl->db.code());
    const bool damaged = refusal == Impl::Refusal::Damaged || IsDamage(impl->db.code());
    // A store that opened and was checked is read through the same connection.
    std::unique_ptr<PrefsStore> copy;
    if (refusal == Impl::Refusal::OtherLayout || refusal == Impl::Refusal::Unwritable) copy = CopyIntoMemory(impl->db);
    impl.reset();
    if (busy) {
        Log::Error(name + " is in use by another process (" + reason + ")" + kMemoryNote);
        return OpenInMemory();
    }
    if (refusal == Impl::Refusal::Foreign) {
        Log::Error(name + " is another program's database (it holds " + Excerpt(reason) +
                   "); it is left untouched" + kMemoryNote);
        return OpenInMemory();
    }
    if (!existed) {
        Log::Error(name + " could not be created (" + reason + ")" + kMemoryNote);
        return OpenInMemory();
    }

    // Only a store that is really damaged is moved aside. One that is sound
    // but cannot be written (a read-only file, folder or log file), or whose
    // table another version laid out, is read into memory and left as it is.
    if (!damaged) {
        if (!copy) copy = ReadIntoMemory(path);
        if (copy) {
            if (refusal == Impl::Refusal::OtherLayout) {
                Log::Error(name + " has a table this version does not write (" + Excerpt(reason) +
                           "); its values are read, and changes are kept in memory for this run");
            } else {
                Log::Error(name + " cannot be written (" + reason +
                           "); its values are read, and changes are kept in memory for this run");
            }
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
    return impl_->ReadNumber<int>(key, SQLITE_INTEGER, fallback).value_or(fallback);
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    return impl_->ReadNumber<float>(key, SQLITE_FLOAT, fallback).value_or(fallback);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    return impl_->Read(key, SQLITE_TEXT, std::string(fallback), [](sqlite3_stmt* row, const std::string&) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    });
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    return impl_->Write(impl_->set, "set", key, [value](auto& use) { use.Integer(value); });
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    return impl_->Write(impl_->set, "set", key, [value](auto& use) { use.Real(value); });
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Write(impl_->set, "set", key, [value](auto& use) { use.Text(value); });
}

bool PrefsStore::HasKey(std::string_view key) const {
    auto use = impl_->has.Use();
    use.Text(key);
    int rc = use.Step();
    impl_->Check(rc, "look up", key);
    return rc == SQLITE_ROW;
}

bool PrefsStore::DeleteKey(std::string_view key) {
    return impl_->Write(impl_->remove, "delete", key, [](auto&) {});
}

bool PrefsStore::DeleteAll() {
    // The statement has no parameter, so the name bound to it goes nowhere.
    return impl_->Write(impl_->removeAll, "delete", "every key", [](auto&) {});
}

void PrefsStore::Save() {
    if (path_.empty()) return;
    if (impl_->groupDepth > 0) {
        impl_->saveAfterGroup = true;
        return;
    }
    int rc = sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) Log::Error("Preferences store: could not save " + path_ + " (" + impl_->db.LastError() + ")");
    impl_->Written();
}

void PrefsStore::BeginGroup() { impl_->BeginGroup(); }

bool PrefsStore::EndGroup() {
    const bool outermost = impl_->groupDepth == 1;
    const bool stored = impl_->EndGroup();
    if (outermost && impl_->saveAfterGroup) {
        impl_->saveAfterGroup = false;
        if (stored) Save();
    }
    return stored;
}

bool PrefsStore::InGroup() const { return impl_->groupDepth > 0; }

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
