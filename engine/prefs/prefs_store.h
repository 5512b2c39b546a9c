#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class SqliteConnection;

// One stored value with its kind; monostate for a value of no kind the store
// writes (left there by another tool).
struct PrefsEntry {
    std::string key;
    std::variant<std::monostate, int, float, std::string> value;
};

// Key -> int, float or text, kept in one SQLite file. Each value keeps the type
// it was last set with; reading a missing key gives the fallback. A number
// kept under the other numeric type or as numeric text (another tool's doing)
// reads as that number, and anything else as the fallback, each with one line
// per key and run. A set outside a group is committed before it returns; the
// sets of a group are committed together when it ends (BeginGroup).
//
// Layout: table prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID, the
// value's SQLite type being its kind (INTEGER int, REAL float, TEXT string).
// The file stays locked while the store is open.
class PrefsStore {
public:
    // Opens the store at `path`, creating it and its folder when missing. A
    // file that is damaged (not a database, or failing the integrity check) is
    // moved aside (see MovePrefsFileAside) and a fresh store takes its place.
    // These are read into memory and left as they are, changes living in
    // memory for the run: a sound store that cannot be written (the file, its
    // folder or its log file), and one whose table has another layout (a later
    // version's). A database holding tables other than the store's is another
    // program's: it is left untouched and an empty store in memory serves. If
    // nothing else works the store lives in memory for this run. Either way
    // one error line says what happened. Never returns null.
    static std::unique_ptr<PrefsStore> Open(const std::string& path);
    // A private store that lasts as long as the object (tests, tools).
    static std::unique_ptr<PrefsStore> OpenInMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // Writes return false when the write failed (one error line says why) or,
    // inside a group, when an earlier write of the group did.
    bool SetInt(std::string_view key, int value);
    // SQLite keeps no NaN: one is stored as NULL and reads back as the fallback.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Copies every committed set into the database file itself and syncs it,
    // so the values also survive a power loss. Inside a group it runs once
    // the group has been committed.
    void Save();

    // Groups the writes up to the matching EndGroup into one transaction: a
    // process killed at any point leaves the file holding all of them or
    // none. Groups nest; an inner one joins the outermost, which alone
    // commits. Once a write of the group fails, its later writes are skipped.
    void BeginGroup();
    // Ends the innermost group. The outermost commits and returns true when
    // every write of the group is stored; when a write or the commit failed
    // (a full disk) it returns false and the store holds what it held before
    // the group began, said in one error line. An inner group returns whether
    // the group is still whole.
    bool EndGroup();
    bool InGroup() const;

    // Every key, sorted bytewise.
    std::vector<std::string> Keys() const;
    // Every key with its value, sorted bytewise by key.
    std::vector<PrefsEntry> Entries() const;

    // The file in use; empty when the store lives in memory.
    const std::string& path() const { return path_; }

private:
    struct Impl;
    PrefsStore(std::unique_ptr<Impl> impl, std::string path);
    // A memory store holding every value of the file at `path` read without
    // writing to it, or null when it cannot be read or is damaged.
    static std::unique_ptr<PrefsStore> ReadIntoMemory(const std::string& path);
    // A memory store holding every value the open `disk` can read, or null.
    static std::unique_ptr<PrefsStore> CopyIntoMemory(SqliteConnection& disk);

    std::unique_ptr<Impl> impl_;
    std::string path_;
};

}  // namespace engine
