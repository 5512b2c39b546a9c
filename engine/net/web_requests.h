#pragma once

// Web GET requests for the game: the host's transport (engine/platform's
// HttpTransport: libcurl on a worker thread, the browser's fetch in a page)
// runs them, and each answer is handed back on the main thread at the start
// of a later frame, so a frame never waits on the network. Only http and https
// addresses are fetched; every request has a connect and a total timeout, a
// cap on the body (a longer body fails the request) and a small redirect
// limit (in a page, the browser's own). A request that fails writes one warning line with the address and
// the reason. Answers are bytes: what they mean (a catalogue, a picture) is
// the caller's to decode.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/platform/http_transport.h"

namespace engine {

class World;

using WebRequestLimits = HttpLimits;

struct WebResponse {
    bool ok = false;
    long status = 0;
    std::vector<std::uint8_t> body;
    // Why the request failed; empty when it succeeded.
    std::string error;
};

class WebRequests final : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::WebRequests;

    using Done = std::function<void(const WebResponse&)>;

    explicit WebRequests(World& world);
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Fetches `url`; `done` runs on the main thread once the answer is in,
    // unless `owner` has been destroyed by then.
    void Get(Object& owner, std::string url, const WebRequestLimits& limits, Done done);

    // Requests sent and not yet handed back.
    std::size_t inFlight() const;

    void BeginFrame() override;

private:
    struct Pending {
        Ref<Object> owner;
        std::string url;
        Done done;
    };
    void Hand(const Pending& pending, WebResponse& response) const;

    HttpTransport transport_;
    HttpTransport::Id nextId_ = 1;
    std::unordered_map<HttpTransport::Id, Pending> pending_;
    // Requests refused before sending, answered at the next frame.
    std::vector<std::pair<Pending, std::string>> refused_;
};

}  // namespace engine
