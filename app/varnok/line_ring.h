#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>
#include <vector>

namespace varnok {

// The newest whole lines of text that fit in a fixed number of bytes: a line
// that does not fit pushes out the oldest ones, and a line longer than the
// whole ring is left out. Its memory is taken once, when it is made.
//
// The lines can be read from a signal handler that interrupted an Append on
// the same thread: Append publishes the dropped start before it copies over
// it, and the new end after, so Pieces() always covers whole lines.
class LineRing {
public:
    explicit LineRing(std::size_t capacity);

    // `line` ends in '\n'.
    void Append(std::string_view line);
    // The lines, oldest first, as at most two pieces of the ring's memory.
    struct Pieces {
        const char* first;
        std::size_t firstSize;
        const char* second;
        std::size_t secondSize;
    };
    Pieces Read() const;
    std::size_t size() const;
    std::size_t capacity() const { return buffer_.size(); }

private:
    std::vector<char> buffer_;
    // Bytes ever written and ever dropped: the lines are [dropped_, written_)
    // taken modulo the capacity.
    std::atomic<std::size_t> written_{0};
    std::atomic<std::size_t> dropped_{0};
};

}  // namespace varnok
