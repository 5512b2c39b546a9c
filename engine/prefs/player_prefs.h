#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_store.h"

namespace engine {

// The preferences store as game code sees it: static calls on the store the
// app opened. Until one is opened (tests, tools) a private in-memory store
// serves, so every call works at any time.
class PlayerPrefs {
public:
    // Opens the store file at `path` (DefaultPrefsPath() when empty), closing
    // the one in use first. Without a path, a host that refuses its lasting
    // storage (a browser's private window) gets one error line and a store
    // in memory for the run.
    static void Open(const std::string& path = {});
    // Saves and closes the open store; the next call starts a fresh in-memory one.
    static void Close();
    // The file in use; empty when the store lives in memory.
    static const std::string& Path();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
    // Groups of writes committed together (PrefsStore::BeginGroup); the
    // scoped form is PrefsTransaction.
    static void BeginGroup();
    static bool EndGroup();
    // Called on the main thread when a write outside a group, or a whole
    // group, could not be stored (a full disk): the store holds what it held
    // before, and the caller's state should follow it. Empty for none.
    static void SetNotStoredHandler(std::function<void()> handler);
    // How many times the store in use was written, or a store opened or
    // closed, in this process: a reader that keeps what it read knows it is
    // still what the store holds while this stays the same.
    static std::uint64_t Changes();
    // Every key, sorted bytewise.
    static std::vector<std::string> Keys();
    static std::vector<PrefsEntry> Entries();

private:
    static PrefsStore& Store();
    static std::unique_ptr<PrefsStore>& Current();
    // The result of a write, passed on; a failure outside a group goes to the handler.
    static bool Stored(bool stored);
    static std::uint64_t& ChangeCount();
};

}  // namespace engine
