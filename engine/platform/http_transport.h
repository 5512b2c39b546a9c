#pragma once

// The host's way of fetching a web address with GET: libcurl on one worker
// thread on the desktop, the browser's fetch (emscripten_fetch) in a page.
// It knows nothing of addresses' rules or frames: the caller checks the
// address first and collects answers on the main thread when it wants them.
//
// Both hosts give up on a request that has not connected within
// connectTimeout (in the browser: has no answer's headers yet) or not ended
// within totalTimeout, and stop reading a body larger than maxBodyBytes
// (the request fails). The desktop follows at most maxRedirects redirects and
// only to http or https; the browser follows redirects itself, with its own
// limit and the same schemes, and fails a cross-origin answer its server does
// not allow the page to read.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    std::size_t maxBodyBytes = 1u << 20;
    long maxRedirects = 3;
};

struct HttpAnswer {
    // The status of the last answer, 0 when none came.
    long status = 0;
    std::vector<std::uint8_t> body;
    // Why nothing usable came back (no answer, a timeout, a body over the
    // cap); empty when the server answered, whatever its status.
    std::string error;
};

// The error text of a body over the cap, the same on every host.
std::string HttpBodyTooLarge(std::size_t maxBodyBytes);

class HttpTransport {
public:
    using Id = std::uint64_t;

    HttpTransport();
    // Requests still running are dropped unanswered.
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Starts fetching `url`; main thread. Never answers inside the call.
    void Start(Id id, const std::string& url, const HttpLimits& limits);
    // The requests that ended since the last call, in the order they ended; main thread.
    std::vector<std::pair<Id, HttpAnswer>> TakeFinished();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
