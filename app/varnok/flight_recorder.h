#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "app/varnok/line_ring.h"

namespace varnok {

// The last minutes of input, kept in memory in a fixed space (kCapacity
// bytes of recorded lines: a minute of a finger dragging every frame at 120
// frames a second, four of it at 60) and written out as a recording, with
// the run's first line, when something went wrong or the player asks:
//   - at the end of a frame in which an error was logged (at most every
//     kErrorGapSeconds, so a stream of errors does not write all the time);
//   - at the end of a frame in which the player asked (Request: F9, a
//     three-finger tap);
//   - when a crash signal or a failed assertion stops the process: from the
//     signal handler, with write(2) only, from buffers made beforehand; the
//     crash then goes on as a crash.
// Each write replaces `file` and says where in one log line. A recording
// whose first frames were pushed out starts later; its replay says so.
class FlightRecorder {
public:
    static constexpr std::size_t kCapacity = 512 * 1024;
    static constexpr double kErrorGapSeconds = 10.0;

    // `file`: where the recording goes. `logFile`: where the crash handler
    // also writes its one line (none: standard error only). Watches the log
    // for errors and the crash signals until destroyed; one at a time.
    FlightRecorder(std::string file, std::string logFile);
    FlightRecorder(const FlightRecorder&) = delete;
    FlightRecorder& operator=(const FlightRecorder&) = delete;
    ~FlightRecorder();

    // The recording's first line, '\n' included; lines kept before it wait.
    void SetHeader(std::string line);
    void Append(std::string_view line) { ring_.Append(line); }
    // Asks for a write at the end of this frame; `why` ends the log line
    // ("on F9", "on a three-finger tap").
    void Request(const char* why) { requested_ = why; }
    // At the end of every frame, `now` the unscaled seconds since start.
    void AfterFrame(double now);
    // Writes now; false (one error line) when the file cannot be written.
    bool Write(const std::string& why);

    const std::string& file() const { return file_; }
    std::size_t bytesKept() const { return ring_.size(); }

private:
    class ErrorWatch;
    static void OnCrash(int signal);

    LineRing ring_;
    std::string file_;
    std::string logFile_;
    std::string header_;
    std::atomic<bool> headerSet_{false};
    // The crash handler's log line, up to the signal's number.
    std::string crashLine_;
    const char* requested_ = nullptr;
    bool errorSeen_ = false;
    bool writing_ = false;
    double lastErrorWrite_ = -1e30;
    int sinkId_ = 0;
};

}  // namespace varnok
