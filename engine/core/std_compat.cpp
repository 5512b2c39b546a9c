/*
 * Turns floating-point numbers into text and back without any locale-free formatting code of its
 * own: a feature macro picks, at compile time, either the standard charconv functions or the C
 * library's strtod, strtof and snprintf. The C path is compiled either way and works in double,
 * with a flag that makes it round as float. Reading reports where it stopped and leaves the target
 * alone on failure.
 */
#include "engine/core/std_compat.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define VARNOK_FLOAT_CHARCONV 1
#else
#define VARNOK_FLOAT_CHARCONV 0
#endif

namespace detail {

std::from_chars_result CFromChars(const char* first, const char* last, double& value, bool single) {
    const std::string_view text(first, static_cast<std::size_t>(last - first));
    // strtod would also take leading spaces, a '+' and hexadecimal.
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    // The sign shifts the test by one, so "-0x1F" is caught too: the copy below is cut to "-0" and
    // the result stops at the 'x'.
    const bool hex = text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X');
    if (text.size() <= digits || text[digits] == '+' || text[digits] == '-' ||
        std::isspace(static_cast<unsigned char>(text[digits]))) {
        return {first, std::errc::invalid_argument};
    }
    // The input range need not end in a zero byte, which strtod relies on to stop, hence the copy.
    const std::string copy(hex ? text.substr(0, digits + 1) : text);  // "0x" reads as the number 0
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be misread below.
    errno = 0;
    const double read = single ? static_cast<double>(std::strtof(copy.c_str(), &end)) : std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

std::to_chars_result CToChars(char* first, char* last, double value, bool single) {
    // The fewest significant digits that read back as the same value (a
    // NaN, never equal, gets the most, and prints as "nan" all the same).
    char buffer[40];
    // 9 digits for float and 17 for double are enough to bring back any finite value, so the loop
    // finds a match by then.
    const int most = single ? 9 : 17;
    int size = 0;
    for (int digits = 1; digits <= most; ++digits) {
        size = std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        // A float has to be read back as float: 0.1f matches at "0.1", while strtod would give a
        // different double and push the text to more digits.
        const double back = single ? static_cast<double>(std::strtof(buffer, nullptr)) : std::strtod(buffer, nullptr);
        if (back == value) break;
    }
    // No terminating zero is written; the returned pointer marks the end of the text.
    if (size < 0 || last - first < size) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, static_cast<std::size_t>(size));
    return {first + size, std::errc()};
}

}  // namespace detail

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#if VARNOK_FLOAT_CHARCONV
    return std::from_chars(first, last, value);
#else
    return detail::CFromChars(first, last, value, false);
#endif
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
#if VARNOK_FLOAT_CHARCONV
    return std::from_chars(first, last, value);
#else
    double read = 0;
    const auto result = detail::CFromChars(first, last, read, true);
    if (result.ec == std::errc()) value = static_cast<float>(read);
    return result;
#endif
}

std::to_chars_result ToChars(char* first, char* last, double value) {
#if VARNOK_FLOAT_CHARCONV
    return std::to_chars(first, last, value);
#else
    return detail::CToChars(first, last, value, false);
#endif
}

std::to_chars_result ToChars(char* first, char* last, float value) {
#if VARNOK_FLOAT_CHARCONV
    return std::to_chars(first, last, value);
#else
    return detail::CToChars(first, last, static_cast<double>(value), true);
#endif
}

}  // namespace engine
