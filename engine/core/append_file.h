#pragma once

#include <string>
#include <string_view>

namespace engine {

// Why `path` cannot be a file the game writes to, or "" when it can: it must
// be a regular file or a character device (/dev/null), or a name not taken
// in a folder that exists. A named pipe with no reader would block its opener, and
// a missing folder is not made behind the player's back. Said as the end of
// a sentence about the path: "is a named pipe, not a regular file".
std::string OutputFileProblem(const std::string& path);

// A file lines are appended to (the log, analytics events). It is opened
// without blocking, checked as OutputFileProblem says, and written with
// plain system calls: each Write reaches the operating system before it
// returns, so a crash loses nothing already written.
class AppendFile {
public:
    AppendFile() = default;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    ~AppendFile() { Close(); }

    // "" when open; otherwise why not, as OutputFileProblem words it.
    std::string Open(const std::string& path);
    // The whole text, or false with the system's reason in `why` (a full disk).
    bool Write(std::string_view text, std::string& why);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

private:
    int fd_ = -1;
};

}  // namespace engine
