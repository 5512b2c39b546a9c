#include <gtest/gtest.h>

#include "app/varnok/options.h"

using varnok::ParseOptions;

TEST(OptionsTest, ReadsEveryFlag) {
    auto r = ParseOptions(
        {"--headless", "--seconds", "2.5", "--seed", "42", "--log", "/tmp/x.log", "--prefs", "/tmp/p.db"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(r.options.logFile, "/tmp/x.log");
    EXPECT_EQ(r.options.prefsFile, "/tmp/p.db");
}

TEST(OptionsTest, RejectsWhatItCannotUse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"}, {"--seconds", "-1"}, {"--seconds", "abc"}, {"--seconds", "nan"},
        {"--seed", "1.5"}, {"--seed", "-3"}, {"--log"}, {"--prefs"}, {"--fly"},
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseOptions(args).error, "") << args[0];
    }
}
