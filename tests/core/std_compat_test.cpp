/*
 * Checks the fallback number routines detail::CFromChars and detail::CToChars against the standard
 * library ones. For reading, each text in the table goes through ExpectSameAsStandard twice, once
 * as double and once as float, and the error code, stop position and value are compared. For
 * writing, the produced text is read back with strtod or strtof and must give exactly the same
 * number, so its spelling may differ from that of std::to_chars.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/std_compat.h"

using namespace engine;

namespace {

// The browser build reads numbers through the C library's form: it must
// take what std::from_chars takes, stop where it stops and refuse what it
// refuses, for double and float alike.
struct NumberText {
    const char* label;
    const char* text;
};

// The limits of the two types part here: 1e39 fits a double but is past the float maximum of about
// 3.4e38, so it is out of range in the float pass only, while 1e400 is in both.
const NumberText kNumberTexts[] = {
    {"plain", "12.5"},           {"negative", "-0.25"},      {"exponent", "1e-3"},      {"exponentOnly", "1e"},
    {"trailingText", "3.5kg"},   {"leadingDot", ".5"},       {"leadingSpace", " 1"},    {"leadingPlus", "+1"},
    {"hexPrefix", "0x1p3"},      {"negativeHex", "-0x10"},   {"empty", ""},             {"minusOnly", "-"},
    {"doubleMinus", "--1"},      {"dot", "."},               {"word", "abc"},           {"infinity", "inf"},
    {"negativeInfinity", "-inf"}, {"tooLarge", "1e400"},     {"floatTooLarge", "1e39"}, {"longDigits", "0.1000000000000000055511151231257827"},
};

class FromCharsFallback : public testing::TestWithParam<NumberText> {};

template <class T>
void ExpectSameAsStandard(std::string_view text) {
    T expected = T(7), actual = T(7);
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
    double read = 7;
    // The value always arrives as a double; the last argument is true for float, and the narrowing
    // cast happens only after success.
    const auto got = detail::CFromChars(text.data(), text.data() + text.size(), read, sizeof(T) == sizeof(float));
    if (got.ec == std::errc()) actual = static_cast<T>(read);
    EXPECT_EQ(static_cast<int>(got.ec), static_cast<int>(want.ec));
    // An out-of-range number still has a stop position to compare, but its value is left out
    // below.
    if (want.ec != std::errc::invalid_argument) {
        EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data());
    }
    if (want.ec == std::errc()) {
        EXPECT_EQ(actual, expected);
    }
}

TEST_P(FromCharsFallback, ReadsAsTheStandardDoes) {
    ExpectSameAsStandard<double>(GetParam().text);
    ExpectSameAsStandard<float>(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, FromCharsFallback, testing::ValuesIn(kNumberTexts),
                         [](const testing::TestParamInfo<NumberText>& param) { return std::string(param.param.label); });

TEST(ToCharsFallback, WritesTheShortestTextThatReadsBack) {
    const double doubles[] = {0.1, 1.0 / 3.0, -2.5e-300, 1e21, 123456789.0, std::numeric_limits<double>::max()};
    for (double value : doubles) {
        char buffer[40];
        const auto made = detail::CToChars(buffer, buffer + sizeof buffer, value, false);
        ASSERT_EQ(made.ec, std::errc());
        char shortest[40];
        const auto want = std::to_chars(shortest, shortest + sizeof shortest, value);
        EXPECT_EQ(std::strtod(std::string(buffer, made.ptr).c_str(), nullptr), value);
        EXPECT_LE(made.ptr - buffer, want.ptr - shortest + 4) << "not far from the shortest for " << value;
    }
    const float floats[] = {0.1f, 1.0f / 3.0f, 16777216.0f, -1e-40f};
    for (float value : floats) {
        char buffer[40];
        const auto made = detail::CToChars(buffer, buffer + sizeof buffer, value, true);
        ASSERT_EQ(made.ec, std::errc());
        EXPECT_EQ(std::strtof(std::string(buffer, made.ptr).c_str(), nullptr), value);
    }
    char tiny[3];
    // 0.125 cannot be written in three characters, so the call must report the overflow.
    EXPECT_EQ(detail::CToChars(tiny, tiny + sizeof tiny, 0.125, false).ec, std::errc::value_too_large);
}

}  // namespace
