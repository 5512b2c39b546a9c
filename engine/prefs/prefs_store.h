#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One stored value with its kind; monostate for a value of no kind the store
// writes (left there by another tool).
struct PrefsEntry {
    std::string key;
    std::variant<std::monostate, int, float, std::string> value;
};

// Key -> int, float or text, kept in one SQLite file. Each value keeps the type
// it was last set with; reading a missing key, or a key of another type,
// gives the fallback. Every set is committed before it returns.
//
// Layout: table prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID, the
// value's SQLite type being its kind (INTEGER int, REAL float, TEXT string).
// The file stays locked while the store is open.
class PrefsStore {
public:
    // Opens the store at `path`, creating it and its folder when missing. A
    // file that is damaged (not a database, or failing the integrity check) is
    // moved aside (see MovePrefsFileAside) and a fresh store takes its place;
    // a sound one that cannot be written is read into memory and left in
    // place; if nothing else works the store lives in memory for this run.
    // Either way one error line says what happened. Never returns null.
    static std::unique_ptr<PrefsStore> Open(const std::string& path);
    // A private store that lasts as long as the object (tests, tools).
    static std::unique_ptr<PrefsStore> OpenInMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    // SQLite keeps no NaN: one is stored as NULL and reads back as the fallback.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Copies every committed set into the database file itself and syncs it,
    // so the values also survive a power loss.
    void Save();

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

    std::unique_ptr<Impl> impl_;
    std::string path_;
};

}  // namespace engine
