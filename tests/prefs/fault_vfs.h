#pragma once

#include <functional>
#include <string>

namespace prefs_testing {

// Stands between SQLite and the disk while it lives: every database opened
// meanwhile goes through it. Writes (and truncations) of the files whose
// names start with `watched` are counted; each can be preceded by a call,
// where a test copies the files as a process killed at that moment would
// leave them, and from a chosen one on they fail as on a full disk. One at a
// time.
class FaultVfs {
public:
    explicit FaultVfs(std::string watched);
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Runs before write number n (from 1) reaches the file.
    std::function<void(int n)> beforeWrite;
    // Writes from this number on fail with SQLITE_FULL; 0 for none.
    int fullFrom = 0;

    int writes() const { return writes_; }

    // For the file layer: whether a write to `name` is refused.
    bool Write(const char* name);

private:
    std::string watched_;
    int writes_ = 0;
};

}  // namespace prefs_testing
