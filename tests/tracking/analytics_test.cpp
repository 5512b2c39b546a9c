/*
 * Checks which event names the analytics log accepts, what a recorded line looks like and how the
 * file's place is chosen. Events go in through static Analytics calls while an EventFile is open
 * and are read back from that file; refused events are traced through the warnings in the captured
 * log.
 */
#include "sdk/analytics/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_world.h"
#include "tests/tracking/event_file.h"
#include "tests/support/scratch_path.h"

using sdk::Analytics;
using tracking_testing::EventFile;

namespace {

using AnalyticsTest = testing_support::TestWorld;

TEST_F(AnalyticsTest, OnlyNamesOfOneToFortyLettersDigitsAndUnderscoresStartingWithALetterAreRecorded) {
    EventFile file("names");
    struct Case {
        std::string name;
        bool kept;
    };
    // The cases sit on both sides of each rule: 40 characters pass and 41 fail, a digit may follow
    // but not lead, and a hyphen, a space, a non-ASCII letter and a line break are each refused.
    const std::vector<Case> cases = {
        {"CompleteLevel_0", true},
        {"a", true},
        {"Z9_", true},
        {std::string(40, 'x'), true},
        {"", false},
        {std::string(41, 'x'), false},
        {"0CompleteLevel", false},
        {"_CompleteLevel", false},
        {"LossLevel_-1", false},
        {"panel WIN", false},
        {"caf\xc3\xa9", false},
        {"line\nbreak", false},
    };
    std::vector<std::string> kept;
    int dropped = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Analytics::IsValidEventName(c.name), c.kept) << c.name;
        Analytics::LogEvent(c.name);
        if (c.kept) {
            kept.push_back(c.name);
        } else {
            ++dropped;
        }
    }
    // Comparing the whole list also shows that the order of logging is kept and that no refused
    // name got in.
    EXPECT_EQ(file.Names(), kept);
    int warnings = 0;
    for (const auto& line : log().lines) {
        if (line.kind == engine::LogKind::Warning && line.text.starts_with("Analytics: event ")) {
            ++warnings;
            // The refused name that contains a line break must not carry it into the warning.
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << "one line per dropped event";
        }
    }
    EXPECT_EQ(warnings, dropped);
    EXPECT_TRUE(Logged(engine::LogKind::Warning,
                       "Analytics: event \"0CompleteLevel\" dropped: a name is 1 to 40 letters, digits and "
                       "underscores, starting with a letter"));
}

TEST_F(AnalyticsTest, EachLineHoldsTheTimeSinceStartThenTheNameAndReopeningAppends) {
    EventFile file("lines");
    Analytics::LogEvent("first");
    RunFor(1.5f);
    Analytics::LogEvent("second");
    Analytics::Close();
    // Opening the same path again must add to it; starting the file afresh would leave one line
    // instead of three.
    Analytics::Open(file.path());
    Analytics::LogEvent("third");

    std::ifstream in(file.path());
    std::string first;
    std::getline(in, first);
    // This line is compared as raw text, which fixes the key order and the "0.0" form; the others
    // are parsed first.
    EXPECT_EQ(first, R"({"time":0.0,"name":"first"})");
    const auto lines = file.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["name"], "second");
    // The tolerance is a little over one frame of 1/60 s, about 0.017.
    EXPECT_NEAR(lines[1]["time"].get<double>(), 1.5, 0.02);
    EXPECT_EQ(lines[2]["name"], "third");
}

TEST_F(AnalyticsTest, WithoutAWritableFileEventsAreAcceptedAndRecordedNowhere) {
    Analytics::Close();
    Analytics::LogEvent("nowhere");
    EXPECT_TRUE(Analytics::File().empty());

    const std::filesystem::path folder = testing_support::ScratchPath("varnok_analytics_dir");
    std::filesystem::create_directories(folder);
    // A folder cannot be opened for writing, so this fails with a warning and leaves File() empty.
    Analytics::Open(folder.string());
    EXPECT_TRUE(Logged(engine::LogKind::Warning, "Analytics: cannot write " + folder.string() +
                                                     ": it is a folder, not a file; events are not recorded"));
    EXPECT_TRUE(Analytics::File().empty());
    Analytics::LogEvent("still_fine");
    std::filesystem::remove(folder);
}

TEST(AnalyticsFile, TheDefaultFileSitsBesideThePreferences) {
    // Only the last part of the path is replaced, so a bare file name gives a bare file name.
    EXPECT_EQ(Analytics::FileBeside("/home/p/.local/share/varnok/prefs.db"),
              "/home/p/.local/share/varnok/analytics.jsonl");
    EXPECT_EQ(Analytics::FileBeside("prefs.db"), "analytics.jsonl");
    EXPECT_EQ(Analytics::FileBeside(""), "");
}

}  // namespace
