/*
 * Shared helpers for the preference tests: a temporary folder, a log capture and whole-file reads
 * and writes. TempDir and LogCapture acquire in the constructor and clean up in the destructor,
 * and neither can be copied, so each cleanup runs once.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace prefs_testing {

// A private folder for one test's store files, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnok-prefs-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs the string's own
        // writable buffer, and pattern then holds the real folder name.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Captures the log for one test, with the console kept quiet.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetConsoleEnabled(false);
        auto sink = std::make_unique<engine::CaptureLogSink>();
        // Ownership moves to the log on the next line, so this raw pointer is usable only until
        // RemoveSink.
        sink_ = sink.get();
        id_ = engine::Log::AddSink(std::move(sink));
    }
    ~LogCapture() { engine::Log::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<engine::CaptureLogSink::Line>& lines() const { return sink_->lines; }

private:
    engine::CaptureLogSink* sink_;
    int id_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace prefs_testing
