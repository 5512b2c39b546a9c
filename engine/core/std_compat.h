#pragma once

// The parts of C++20 this code uses that the browser build's C++ library
// (emscripten's libc++ 13) lacks, under one name for both builds:
//   - coroutines: libc++ 13 has them only as <experimental/coroutine>;
//   - std::from_chars / std::to_chars for floating-point values (it has the
//     integer ones): FromChars and ToChars here keep their contract.
// Where the library has the feature, these are the standard's own.

#include <charconv>
#include <concepts>
#include <string_view>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif

namespace engine {

// std::from_chars: the whole number or a prefix of [first, last), no
// leading spaces or '+', no locale; `value` is left alone on failure.
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
template <std::integral T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}

// std::to_chars without a format: the shortest text that reads back as
// the same value.
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);

namespace detail {
// The C library's form of the above, used where the C++ library lacks it
// (and tested against it where it has it).
std::from_chars_result CFromChars(const char* first, const char* last, double& value, bool single);
std::to_chars_result CToChars(char* first, char* last, double value, bool single);
}  // namespace detail

}  // namespace engine
