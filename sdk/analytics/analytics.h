#pragma once

#include <string>
#include <string_view>

namespace sdk {

// Stand-in for the analytics service: every accepted event is appended to a
// JSON Lines file as {"time": seconds since the app started, "name": ...} and
// flushed at once, so a killed process keeps what it sent. Events carry no
// parameters. Main thread only.
class Analytics {
public:
    // The service's standard events.
    static constexpr const char* kEventSignUp = "sign_up";
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kEventShare = "share";
    static constexpr const char* kEventTutorialBegin = "tutorial_begin";
    static constexpr const char* kEventTutorialComplete = "tutorial_complete";
    static constexpr const char* kEventJoinGroup = "join_group";
    static constexpr const char* kEventSearch = "search";
    static constexpr const char* kEventSelectContent = "select_content";
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";

    static constexpr std::size_t kMaxNameLength = 40;

    // Appends to `file` from now on; empty, or a path that is not a file in
    // an existing folder (engine::OutputFileProblem), means events are
    // accepted and recorded nowhere, said in one line. A write that fails
    // later is said once and ends the recording.
    static void Open(const std::string& file);
    static void Close();
    // The file in use; empty when none.
    static const std::string& File();
    // "analytics.jsonl" in the folder of the preferences file; empty for a
    // store that lives in memory.
    static std::string FileBeside(const std::string& prefsFile);

    // 1 to 40 letters, digits and underscores, starting with a letter.
    static bool IsValidEventName(std::string_view name);
    // A name that is not valid is dropped with a warning.
    static void LogEvent(std::string_view name);
};

}  // namespace sdk
