/*
 * Checks that ParseOptions turns command line words into typed options, and that a bad line is
 * reported in the result's error text instead of being thrown. An empty error means success, so it
 * has to be looked at before the options are used.
 */
#include <gtest/gtest.h>

#include "app/varnok/options.h"

using varnok::ParseOptions;

TEST(OptionsTest, ReadsEveryFlag) {
    auto r = ParseOptions(
        {"--headless", "--seconds", "2.5", "--seed", "42", "--log", "/tmp/x.log", "--prefs", "/tmp/p.db",
         "--render", "--window", "720x1280", "--script", "s.jsonl", "--clock", "2026-12-22T09:30:00Z",
         "--audio-capture", "a.raw", "--data", "d", "--sdk-config", "sdk.json", "--analytics", "a.jsonl",
         "--frame-times", "t.json"});
    // Stops here on an error, since the optional values below are dereferenced without a further
    // check.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(r.options.logFile, "/tmp/x.log");
    EXPECT_EQ(r.options.prefsFile, "/tmp/p.db");
    EXPECT_TRUE(r.options.render);
    EXPECT_EQ(r.options.windowWidth, 720);
    EXPECT_EQ(r.options.windowHeight, 1280);
    EXPECT_EQ(r.options.scriptFile, "s.jsonl");
    EXPECT_EQ(r.options.clock, "2026-12-22T09:30:00Z");
    EXPECT_EQ(r.options.audioCaptureFile, "a.raw");
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.sdkConfigFile, "sdk.json");
    EXPECT_EQ(r.options.analyticsFile, "a.jsonl");
    EXPECT_EQ(r.options.frameTimesFile, "t.json");
}

TEST(OptionsTest, RejectsWhatItCannotUse) {
    // Each entry is a whole command line: a flag with its value missing, a value of the wrong form
    // or range, an unknown flag, or an empty path. "nan" is refused although number parsers
    // commonly accept it.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"}, {"--seconds", "-1"}, {"--seconds", "abc"}, {"--seconds", "nan"},
        {"--seed", "1.5"}, {"--seed", "-3"}, {"--log"}, {"--frame-times"}, {"--prefs"}, {"--fly"},
        {"--window", "540"}, {"--window", "0x960"}, {"--window", "540x960x2"}, {"--clock", "yesterday"},
        {"--clock", "2026-12-22T09:30:00; rm -rf /"}, {"--prefs", ""}, {"--log", ""}, {"--analytics", ""},
        {"--audio-capture", ""}, {"--data", ""}, {"--script", ""}, {"--sdk-config", ""}, {"--frame-times", ""},
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseOptions(args).error, "") << args[0];
    }
}

TEST(OptionsTest, AnOverlongValueIsEchoedCut) {
    // 20 characters up to the dot, 60000 digits and the x make 60021 bytes. The message repeats
    // the first 80 and gives the full size.
    const std::string value = "2026-12-22T09:30:00." + std::string(60000, '1') + "x";
    const std::string error = ParseOptions({"--clock", value}).error;
    EXPECT_EQ(error, "--clock needs an ISO-8601 date and time like 2026-12-22T09:30:00, not '" + value.substr(0, 80) +
                         "... (60021 bytes)'");
}
