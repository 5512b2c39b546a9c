#pragma once

// Web GET requests for the game: libcurl runs them on one worker thread, and
// each answer is handed back on the main thread at the start of a later frame,
// so a frame never waits on the network. Only http and https addresses are
// fetched; every request has a connect and a total timeout, a cap on the body
// (a longer body fails the request) and a small redirect limit. A request that
// fails writes one warning line with the address and the reason.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world_system.h"

namespace engine {

class Texture;
class World;

struct WebRequestLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    std::size_t maxBodyBytes = 1u << 20;
    long maxRedirects = 3;
};

struct WebResponse {
    bool ok = false;
    long status = 0;
    std::vector<std::uint8_t> body;
    // Why the request failed; empty when it succeeded.
    std::string error;
    // For texture requests: the decoded image, null when it failed.
    std::shared_ptr<Texture> texture;
};

class WebRequests final : public WorldSystem {
public:
    using Done = std::function<void(const WebResponse&)>;

    explicit WebRequests(World& world);
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Fetches `url`; `done` runs on the main thread once the answer is in,
    // unless `owner` has been destroyed by then.
    void Get(Object& owner, std::string url, const WebRequestLimits& limits, Done done);
    // Fetches an image and decodes it on the worker, scaled to width x height;
    // `done` gets the response with its texture (null when anything failed).
    void GetTexture(Object& owner, std::string url, const WebRequestLimits& limits, int width, int height,
                    Done done);

    // Requests sent and not yet handed back.
    std::size_t inFlight() const;

    void BeginFrame() override;

    struct Job;

private:
    void Submit(std::unique_ptr<Job> job);
    void Work();

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> incoming_;
    std::vector<std::unique_ptr<Job>> finished_;
    std::size_t inFlight_ = 0;
    bool stopping_ = false;
    void* multi_ = nullptr;
    std::thread worker_;
};

}  // namespace engine
