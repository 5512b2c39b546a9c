#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogKind { Info, Warning, Error };

const char* LogKindName(LogKind kind);

// Receives every log line. Sinks are owned by the log and kept until removed.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogKind kind, std::string_view line) = 0;
};

class Log {
public:
    static void Info(std::string_view line) { Write(LogKind::Info, line); }
    static void Warning(std::string_view line) { Write(LogKind::Warning, line); }
    static void Error(std::string_view line) { Write(LogKind::Error, line); }
    static void Write(LogKind kind, std::string_view line);

    // Returns an id for RemoveSink.
    static int AddSink(std::unique_ptr<LogSink> sink);
    static void RemoveSink(int id);
    // Whether lines also go to standard error (on by default).
    static void SetConsoleEnabled(bool enabled);
};

// Appends "[kind] line" lines to a file, each written through before the
// next, so a crash loses nothing. Nothing, with `problem` saying why, when
// the path cannot be written to (see OutputFileProblem). A write that fails
// later (a full disk) is said once in the log and the file is left alone.
std::unique_ptr<LogSink> MakeFileLogSink(const std::string& path, std::string& problem);

// Keeps every line in memory; tests read them back.
class CaptureLogSink : public LogSink {
public:
    struct Line {
        LogKind kind;
        std::string text;
    };
    void Write(LogKind kind, std::string_view line) override { lines.push_back({kind, std::string(line)}); }
    bool Contains(LogKind kind, std::string_view text) const;
    int Count(LogKind kind, std::string_view text) const;
    std::vector<Line> lines;
};

// Replaces "{0}", "{1}" ... in a log format with the given values.
std::string FormatLine(std::string_view format, const std::vector<std::string>& args);

}  // namespace engine
