#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text echoed in a log line, cut to a readable length: at most
// `maxBytes` bytes, cut on a UTF-8 character boundary, and when cut it ends
// with "... (N bytes)" so the reader knows how long it really was.
std::string Excerpt(std::string_view text, std::size_t maxBytes = 80);

}  // namespace engine
