#pragma once

#include <string>

namespace engine {

// Where the game keeps files that must outlive it (the preferences store).
//
// On the desktop: $XDG_DATA_HOME/varnok, or ~/.local/share/varnok when that
// is unset or not absolute; the system keeps what is written there.
// In a page: /persistent, the browser's IndexedDB mounted before main
// (engine/platform/web/persistent_storage.js). Files there live in memory
// and are copied to IndexedDB after PersistentFilesChanged (at once, or at
// most a quarter second later) and whenever the page is hidden or closed. The
// first copy that fails writes one error line; the next write tries again.
struct PersistentStorage {
    // The folder; empty when no such place is known (no HOME on the desktop).
    static std::string Folder();
    // Why the folder cannot keep anything (the browser refused its storage:
    // a private window, no IndexedDB, no quota), or empty when it can.
    static std::string Problem();
    // To be called after files in the folder were written.
    static void FilesChanged();
};

}  // namespace engine
