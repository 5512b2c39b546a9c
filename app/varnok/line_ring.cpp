/*
 * Keeps the newest text in a fixed ring of bytes through two running counts; a count modulo the
 * capacity gives a place in the buffer. Append first moves the dropped count past old lines, then
 * copies the new line in and moves the written count. Read turns the span between the counts into
 * at most two pieces without copying, so its pointers lead into the ring itself.
 */
#include "app/varnok/line_ring.h"

#include <algorithm>
#include <cstring>

namespace varnok {

// At least one byte, since places are taken modulo the capacity and zero would be a division by
// zero.
LineRing::LineRing(std::size_t capacity) : buffer_(std::max<std::size_t>(capacity, 1)) {}

void LineRing::Append(std::string_view line) {
    const std::size_t capacity = buffer_.size();
    if (line.empty() || line.size() > capacity) return;
    const std::size_t written = written_.load(std::memory_order_relaxed);
    std::size_t dropped = dropped_.load(std::memory_order_relaxed);
    // Push out whole lines from the oldest end until this one fits.
    while (written + line.size() - dropped > capacity) {
        // The oldest line may run over the ring's end.
        const std::size_t at = dropped % capacity;
        const std::size_t held = written - dropped;
        const std::size_t tail = std::min(capacity - at, held);
        const void* newline = std::memchr(buffer_.data() + at, '\n', tail);
        std::size_t length = 0;
        if (newline) {
            length = static_cast<std::size_t>(static_cast<const char*>(newline) - (buffer_.data() + at)) + 1;
        } else {
            // With capacity 10, dropped 8 and written 17, tail is 2; a newline at index 3 then
            // gives a length of 2 + 3 + 1 = 6.
            const void* wrapped = std::memchr(buffer_.data(), '\n', held - tail);
            length = wrapped ? tail + static_cast<std::size_t>(static_cast<const char*>(wrapped) - buffer_.data()) + 1
                             : held;
        }
        dropped += length;
    }
    dropped_.store(dropped, std::memory_order_release);
    const std::size_t at = written % capacity;
    const std::size_t head = std::min(line.size(), capacity - at);
    std::memcpy(buffer_.data() + at, line.data(), head);
    // Copies nothing when the line fit before the ring's end, as head is then its whole size.
    std::memcpy(buffer_.data(), line.data() + head, line.size() - head);
    written_.store(written + line.size(), std::memory_order_release);
}

LineRing::Pieces LineRing::Read() const {
    const std::size_t capacity = buffer_.size();
    const std::size_t dropped = dropped_.load(std::memory_order_acquire);
    const std::size_t written = written_.load(std::memory_order_acquire);
    const std::size_t at = dropped % capacity;
    const std::size_t size = written - dropped;
    const std::size_t first = std::min(size, capacity - at);
    return {buffer_.data() + at, first, buffer_.data(), size - first};
}

std::size_t LineRing::size() const {
    return written_.load(std::memory_order_acquire) - dropped_.load(std::memory_order_acquire);
}

}  // namespace varnok
