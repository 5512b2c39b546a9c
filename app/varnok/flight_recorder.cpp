/*
 * Keeps recorded input lines in a ring and writes them to a file, behind a header line, along two
 * paths. The normal path runs at the end of a frame: a request or a logged error leaves a mark,
 * AfterFrame acts on it, and Write uses ordinary file calls and logs the result. The crash path
 * runs inside a signal handler, reaches the recorder through a global pointer and uses strings
 * prepared in advance. Neither path writes anything until the header has been set.
 */
#include "app/varnok/flight_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "engine/core/append_file.h"
#include "engine/core/log.h"
#include "engine/platform/crash_signals.h"
#include "engine/platform/download_offer.h"
#include "engine/platform/persistent_storage.h"

namespace varnok {

namespace {

// The signal handler receives just a number, so it finds its recorder here. It takes the pointer
// out by exchange, and a second signal then finds null and leaves the file alone.
std::atomic<FlightRecorder*> crashTarget{nullptr};

// write(2) until done or refused.
void WriteAll(int fd, const char* bytes, std::size_t size) {
    // A write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the
    // remaining 6.
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n <= 0) return;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

// Notes errors for the end of the frame: writing inside the log call could
// log again.
class FlightRecorder::ErrorWatch : public engine::LogSink {
public:
    explicit ErrorWatch(FlightRecorder& recorder) : recorder_(recorder) {}
    void Write(engine::LogKind kind, std::string_view) override {
        // Write logs an error itself when it fails. Without the writing_ check, a failed write on
        // request would mark an error and AfterFrame would try again in the same frame.
        if (kind == engine::LogKind::Error && !recorder_.writing_) recorder_.errorSeen_ = true;
    }

private:
    FlightRecorder& recorder_;
};

FlightRecorder::FlightRecorder(std::string file, std::string logFile)
    : ring_(kCapacity), file_(std::move(file)), logFile_(std::move(logFile)) {
    // Built now because joining strings allocates memory, which a signal handler must not do.
    crashLine_ = "[error] Flight recorder: the last input was written to " + file_ + " after a crash (signal ";
    sinkId_ = engine::Log::AddSink(std::make_unique<ErrorWatch>(*this));
    // The target is stored before the handler is installed, and the destructor undoes the two in
    // reverse, so an installed handler has a live recorder to find.
    crashTarget.store(this);
    engine::InstallCrashHandler(&FlightRecorder::OnCrash);
}

FlightRecorder::~FlightRecorder() {
    engine::RemoveCrashHandler();
    crashTarget.store(nullptr);
    engine::Log::RemoveSink(sinkId_);
}

void FlightRecorder::SetHeader(std::string line) {
    // The first header stays for good, since the crash handler may read it at any moment. The flag
    // is raised after the string is complete, so a true flag means header_ can be read.
    if (headerSet_.load()) return;
    header_ = std::move(line);
    headerSet_.store(true);
}

void FlightRecorder::AfterFrame(double now) {
    if (requested_) {
        const std::string why = requested_;
        requested_ = nullptr;
        Write(why);
    }
    // An error inside the gap is dropped, not postponed, because the mark is cleared below either
    // way. With errors at 5, 12 and 15 seconds, the first and last are written; 12 is just 7
    // seconds after 5. The starting value of -1e30 lets the first error through at once.
    if (errorSeen_ && now - lastErrorWrite_ >= kErrorGapSeconds) {
        lastErrorWrite_ = now;
        Write("after an error");
    }
    errorSeen_ = false;
}

bool FlightRecorder::Write(const std::string& why) {
    if (!headerSet_.load()) return false;
    writing_ = true;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(file_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // A named pipe there would hold the game up: only a file is written.
    std::FILE* out = engine::OutputFileProblem(file_).empty() ? std::fopen(file_.c_str(), "wb") : nullptr;
    bool written = out != nullptr;
    if (out) {
        // The ring's content comes as two pieces, written in this order. With an item size of 1,
        // fwrite returns bytes, so a short write shows as a smaller count.
        const LineRing::Pieces lines = ring_.Read();
        written = std::fwrite(header_.data(), 1, header_.size(), out) == header_.size() &&
                  std::fwrite(lines.first, 1, lines.firstSize, out) == lines.firstSize &&
                  std::fwrite(lines.second, 1, lines.secondSize, out) == lines.secondSize;
        // fclose stands first so that the file is closed even after a failed write. It also
        // flushes the buffer, so a full disk may show up only here.
        written = std::fclose(out) == 0 && written;
    }
    if (written) {
        engine::PersistentStorage::FilesChanged();
        engine::OfferDownload(file_, std::filesystem::path(file_).filename().string());
        engine::Log::Info("Flight recorder: the last input was written to " + file_ + " " + why);
    } else {
        engine::Log::Error("Flight recorder: " + file_ + " cannot be written; the last input " + why + " is not kept");
    }
    writing_ = false;
    return written;
}

void FlightRecorder::OnCrash(int signal) {
    FlightRecorder* recorder = crashTarget.exchange(nullptr);
    if (!recorder || !recorder->headerSet_.load()) return;
    // With O_NONBLOCK, opening a named pipe that has no reader fails at once instead of hanging
    // the crashing process.
    const int fd = open(recorder->file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0644);
    if (fd < 0) return;
    WriteAll(fd, recorder->header_.data(), recorder->header_.size());
    const LineRing::Pieces lines = recorder->ring_.Read();
    WriteAll(fd, lines.first, lines.firstSize);
    WriteAll(fd, lines.second, lines.secondSize);
    close(fd);
    // The line, with the signal's number written out by hand.
    char number[12];
    int at = sizeof number;
    number[--at] = '\n';
    number[--at] = ')';
    // Digits are filled in from the back, and the loop body runs before the zero test so that 0
    // still gives one digit. Signal 11 ends with at = 8 and the four characters "11)" and newline.
    // The largest int has ten digits, which with the two closing characters fills the 12 bytes
    // exactly.
    for (int n = signal > 0 ? signal : 0; at > 0;) {
        number[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
        if (n == 0) break;
    }
    const std::string& line = recorder->crashLine_;
    WriteAll(STDERR_FILENO, line.data(), line.size());
    WriteAll(STDERR_FILENO, number + at, sizeof number - static_cast<std::size_t>(at));
    if (!recorder->logFile_.empty()) {
        // Without O_CREAT, the line is added to a log that already exists, and no new one is made.
        const int log = open(recorder->logFile_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK);
        if (log >= 0) {
            WriteAll(log, line.data(), line.size());
            WriteAll(log, number + at, sizeof number - static_cast<std::size_t>(at));
            close(log);
        }
    }
}

}  // namespace varnok
