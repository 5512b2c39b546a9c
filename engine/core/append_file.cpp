#include "engine/core/append_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// "" for a regular file or a character device (/dev/null, a terminal; one
// that refuses writes, as /dev/full does, is found at the first write); the
// kind of anything else.
std::string KindProblem(mode_t mode) {
    if (S_ISREG(mode) || S_ISCHR(mode)) return "";
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a named pipe, not a regular file";
    if (S_ISBLK(mode)) return "is a disk, not a file";
    return "is not a regular file";
}

std::string Reason(int error) { return std::string("cannot be opened for writing (") + std::strerror(error) + ")"; }

}  // namespace

std::string OutputFileProblem(const std::string& path) {
    struct stat info{};
    if (::stat(path.c_str(), &info) == 0) return KindProblem(info.st_mode);
    if (errno != ENOENT) return Reason(errno);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        return "is in a folder that does not exist (" + folder.string() + ")";
    }
    return "";
}

std::string AppendFile::Open(const std::string& path) {
    Close();
    if (std::string problem = OutputFileProblem(path); !problem.empty()) return problem;
    // Non-blocking, in case a pipe took the file's place since the check.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return Reason(errno);
    struct stat info{};
    std::string problem = ::fstat(fd, &info) == 0 ? KindProblem(info.st_mode) : Reason(errno);
    if (!problem.empty()) {
        ::close(fd);
        return problem;
    }
    // Writes wait as writes to a file do (a terminal may be slow).
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    return "";
}

bool AppendFile::Write(std::string_view text, std::string& why) {
    if (fd_ < 0) {
        why = "the file is not open";
        return false;
    }
    while (!text.empty()) {
        const ssize_t wrote = ::write(fd_, text.data(), text.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            why = wrote < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

void AppendFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
