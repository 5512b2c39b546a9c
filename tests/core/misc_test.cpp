/*
 * Exercises three small engine utilities through their public calls: seeded random numbers, log
 * sinks with numbered formatting, and names derived from C++ types. The random tests seed the
 * shared generator first, so each run draws the same values. The log test adds its own sink and
 * takes it away at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/type_name.h"

using namespace engine;

namespace outer {
struct Inner {};
}  // namespace outer

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundAndFloatRangeIncludesIt) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
        seen.insert(v);
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // Exactly 2, 3 and 4 must turn up, so a generator stuck on part of the range fails here
    // although its values pass the bounds checks.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random::InitState(99);
    int a = Random::Range(0, 1000000);
    float b = Random::value();
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::value(), b);
}

TEST(LogTest, SinksReceiveLinesWithTheirKind) {
    Log::SetConsoleEnabled(false);
    auto sink = std::make_unique<CaptureLogSink>();
    // The unique_ptr is moved away below, so this raw pointer is the one way left to query the
    // sink; it is read only before RemoveSink.
    CaptureLogSink* capture = sink.get();
    int id = Log::AddSink(std::move(sink));
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");
    EXPECT_TRUE(capture->Contains(LogKind::Info, "hello"));
    EXPECT_TRUE(capture->Contains(LogKind::Warning, "careful"));
    EXPECT_TRUE(capture->Contains(LogKind::Error, "broken"));
    EXPECT_FALSE(capture->Contains(LogKind::Info, "broken"));
    Log::RemoveSink(id);
}

TEST(LogTest, FormatLineFillsNumberedPlaces) {
    EXPECT_EQ(FormatLine("[{0}] Wrong resources path: {1}!", {"Panel", "Templates/Panel"}),
              "[Panel] Wrong resources path: Templates/Panel!");
    // With one argument, {2} has nothing to fill it, {x} is not a number and the last brace never
    // closes, so all three stay as written.
    EXPECT_EQ(FormatLine("{2} {x} {", {"a"}), "{2} {x} {");
}

TEST(TypeNameTest, FullAndShortNames) {
    EXPECT_EQ(FullTypeName<outer::Inner>(), "outer::Inner");
    EXPECT_EQ(ClassName<outer::Inner>(), "Inner");
}
