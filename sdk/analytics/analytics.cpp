/*
 * Appends named events to one JSON Lines file, held open in a single shared EventFile. Open must
 * succeed before anything is recorded; until then, and after Close or a failed write, LogEvent
 * still checks names but writes nothing. The stored path is set only while the file is open, so it
 * also tells callers whether events are being recorded.
 */
#include "sdk/analytics/analytics.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/append_file.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace sdk {

namespace {

struct EventFile {
    std::string path;
    engine::AppendFile out;
};

EventFile& Current() {
    static EventFile file;
    return file;
}

// Compared by range because std::isalpha depends on the locale and is undefined for negative char
// values, which UTF-8 bytes can be.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void Analytics::Open(const std::string& file) {
    // The old file is closed first in every case, so an empty name or a failed open ends the
    // earlier recording.
    Close();
    if (file.empty()) return;
    EventFile& current = Current();
    if (const std::string problem = current.out.Open(file); !problem.empty()) {
        engine::Log::Warning("Analytics: cannot write " + file + ": it " + problem + "; events are not recorded");
        return;
    }
    current.path = file;
}

void Analytics::Close() {
    EventFile& current = Current();
    current.out.Close();
    current.path.clear();
}

const std::string& Analytics::File() { return Current().path; }

std::string Analytics::FileBeside(const std::string& prefsFile) {
    if (prefsFile.empty()) return {};
    // "saves/prefs.json" gives "saves/analytics.jsonl"; a bare "prefs.json" gives a path in the
    // working directory.
    return (std::filesystem::path(prefsFile).parent_path() / "analytics.jsonl").string();
}

bool Analytics::IsValidEventName(std::string_view name) {
    // The empty test must stay ahead of front(), which is undefined on an empty view.
    if (name.empty() || name.size() > kMaxNameLength || !IsAsciiLetter(name.front())) return false;
    for (char c : name) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') return false;
    }
    return true;
}

void Analytics::LogEvent(std::string_view name) {
    // The replace handler keeps dump() from throwing when the rejected name is not valid UTF-8.
    if (!IsValidEventName(name)) {
        // Dumped as JSON so that a name with control characters stays on one line.
        engine::Log::Warning("Analytics: event " + nlohmann::json(std::string(name)).dump(-1, ' ', false,
                             nlohmann::json::error_handler_t::replace) +
                             " dropped: a name is 1 to 40 letters, digits and underscores, starting with a letter");
        return;
    }
    EventFile& current = Current();
    if (!current.out.IsOpen()) return;
    // Milliseconds are plenty, and keep the line free of float noise.
    const double time = std::round(static_cast<double>(engine::Time::realtimeSinceStartup()) * 1000.0) / 1000.0;
    std::string why;
    // ordered_json keeps "time" ahead of "name", where plain json would sort the keys. A time of
    // 12.34567 is written as 12.346.
    if (current.out.Write(nlohmann::ordered_json{{"time", time}, {"name", name}}.dump() + '\n', why)) return;
    // The message is built before Close, which clears the path. Closing also means that later
    // events return early, so the failure is logged once.
    engine::Log::Warning("Analytics: cannot write " + current.path + " (" + why + "); events are no longer recorded");
    Close();
}

}  // namespace sdk
