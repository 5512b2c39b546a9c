#pragma once

#include <string>

namespace engine {

// prefs.db in the host's persistent folder (engine/platform's
// PersistentStorage: $XDG_DATA_HOME/varnok, or ~/.local/share/varnok when that
// is unset or not absolute; the browser's storage in a page); empty when no
// such folder is known.
std::string DefaultPrefsPath();

// The files SQLite may keep beside a database, which belong with it.
inline constexpr const char* kPrefsSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

// Renames the store at `path`, and its side files with the same suffixes, to
// an unused "<path>.broken-<UTC time>[-n]" name, keeping the pair openable
// together. Returns the new name of the main file, or an empty text (with
// `error` filled) when it could not be moved; nothing is ever deleted.
std::string MovePrefsFileAside(const std::string& path, std::string& error);

}  // namespace engine
