/*
 * Sends each log line to standard error, unless that is switched off, and then to the registered
 * sinks in the order they were added. The switch and the sinks live in one shared LogState. The
 * file sink writes through AppendFile and reports a failed write through the same Log, so
 * Log::Write can be entered again from inside its own loop.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <utility>

#include "engine/core/append_file.h"

namespace engine {

namespace {

struct LogState {
    std::map<int, std::unique_ptr<LogSink>> sinks;
    int nextId = 1;
    bool console = true;
};

LogState& State() {
    // Built on first use, so code that logs during static initialization finds it ready.
    static LogState state;
    return state;
}

class FileLogSink : public LogSink {
public:
    explicit FileLogSink(std::string path) : path_(std::move(path)) {}
    AppendFile& file() { return file_; }

    void Write(LogKind kind, std::string_view line) override {
        // This also ends the recursion: the error logged below comes back to this sink, finds the
        // file closed and returns.
        if (!file_.IsOpen()) return;
        std::string why;
        if (file_.Write('[' + std::string(LogKindName(kind)) + "] " + std::string(line) + '\n', why)) return;
        // Closed first, so the line saying so goes to the other sinks only.
        file_.Close();
        Log::Error("Log file " + path_ + " cannot be written (" + why + "); logging to standard error only");
    }

private:
    std::string path_;
    AppendFile file_;
};

}  // namespace

const char* LogKindName(LogKind kind) {
    switch (kind) {
        case LogKind::Info: return "info";
        case LogKind::Warning: return "warning";
        case LogKind::Error: return "error";
    }
    return "info";
}

void Log::Write(LogKind kind, std::string_view line) {
    LogState& state = State();
    if (state.console) {
        std::fprintf(stderr, "[%s] %.*s\n", LogKindName(kind), static_cast<int>(line.size()), line.data());
    }
    // A sink may log from its Write, but must not remove itself there: erasing the current entry
    // would invalidate the loop's iterator.
    for (auto& [id, sink] : state.sinks) sink->Write(kind, line);
}

int Log::AddSink(std::unique_ptr<LogSink> sink) {
    LogState& state = State();
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

std::unique_ptr<LogSink> MakeFileLogSink(const std::string& path, std::string& problem) {
    auto sink = std::make_unique<FileLogSink>(path);
    problem = sink->file().Open(path);
    if (!problem.empty()) return nullptr;
    return sink;
}

bool CaptureLogSink::Contains(LogKind kind, std::string_view text) const { return Count(kind, text) > 0; }

// Compares whole lines, not parts of them: "disk" does not count a line "disk full".
int CaptureLogSink::Count(LogKind kind, std::string_view text) const {
    int n = 0;
    for (const Line& l : lines) n += (l.kind == kind && l.text == text) ? 1 : 0;
    return n;
}

// With the values "3" and "5", "{0} of {1}" gives "3 of 5". A brace that opens no usable index is
// copied as it is and the scan goes on one character later, so "{}", "{x}" and, with two values,
// "{2}" stay in the output. Inserted values are not scanned again.
std::string FormatLine(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            std::size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                bool numeric = !digits.empty();
                std::size_t index = 0;
                for (char c : digits) {
                    numeric = numeric && c >= '0' && c <= '9';
                    index = index * 10 + static_cast<std::size_t>(c - '0');
                }
                if (numeric && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace engine
