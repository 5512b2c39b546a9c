#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <chrono>
#include <cstring>
#include <unordered_map>

#include "engine/platform/http_transport.h"

// The browser's fetch through emscripten_fetch, on the main thread: its
// callbacks run between frames and put each request that ends on the
// finished list. The deadlines are checked each time TakeFinished is called
// (once a frame), and the body cap on each progress report; a request past
// either is aborted. emscripten_fetch_close does not abort a request in
// flight (its answer would later be written into freed memory), so the
// browser's request is aborted first and only then is the fetch closed.

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Aborts the browser's request behind fetch `id`; it then reports nothing more.
EM_JS(void, AbortBrowserFetch, (unsigned id), {
    var request = Fetch.xhrs[id - 1];
    if (request) request.abort();
});

struct Request {
    HttpTransport::Id id = 0;
    HttpLimits limits;
    Clock::time_point started;
    emscripten_fetch_t* fetch = nullptr;
    bool answering = false;  // the server's headers arrived
    HttpTransport::Impl* owner = nullptr;
};

}  // namespace

struct HttpTransport::Impl {
    ~Impl() {
        for (auto& [fetch, request] : running) Abort(*request);
    }

    // Ends `request` with `answer` and forgets its fetch.
    void Finish(emscripten_fetch_t* fetch, HttpAnswer answer) {
        const auto it = running.find(fetch);
        if (it == running.end()) return;
        finished.emplace_back(it->second->id, std::move(answer));
        running.erase(it);
    }

    void Abort(Request& request) {
        emscripten_fetch_t* fetch = request.fetch;
        fetch->userData = nullptr;
        AbortBrowserFetch(fetch->id);
        emscripten_fetch_close(fetch);
    }

    void Fail(emscripten_fetch_t* fetch, std::string why) {
        const auto it = running.find(fetch);
        if (it == running.end()) return;
        HttpAnswer answer;
        answer.status = fetch->status;
        answer.error = std::move(why);
        std::unique_ptr<Request> request = std::move(it->second);
        running.erase(it);
        finished.emplace_back(request->id, std::move(answer));
        Abort(*request);
    }

    std::unordered_map<emscripten_fetch_t*, std::unique_ptr<Request>> running;
    std::vector<std::pair<Id, HttpAnswer>> finished;
};

namespace {

Request* RequestOf(emscripten_fetch_t* fetch) { return static_cast<Request*>(fetch->userData); }

void OnSuccess(emscripten_fetch_t* fetch) {
    Request* request = RequestOf(fetch);
    if (!request) return;
    HttpAnswer answer;
    answer.status = fetch->status;
    if (fetch->numBytes > request->limits.maxBodyBytes) {
        answer.error = HttpBodyTooLarge(request->limits.maxBodyBytes);
    } else {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(fetch->data);
        answer.body.assign(bytes, bytes + fetch->numBytes);
    }
    request->owner->Finish(fetch, std::move(answer));
    emscripten_fetch_close(fetch);
}

void OnError(emscripten_fetch_t* fetch) {
    Request* request = RequestOf(fetch);
    if (!request) return;
    HttpAnswer answer;
    answer.status = fetch->status;
    if (fetch->status >= 400) {
        // The server answered; its status says what went wrong.
    } else if (Clock::now() - request->started >= request->limits.totalTimeout) {
        answer.error = "the request timed out after " + std::to_string(request->limits.totalTimeout.count()) + " ms";
    } else {
        answer.error = "no answer (the server is unreachable, or its answer may not be read from this page)";
    }
    request->owner->Finish(fetch, std::move(answer));
    emscripten_fetch_close(fetch);
}

void OnProgress(emscripten_fetch_t* fetch) {
    Request* request = RequestOf(fetch);
    if (!request) return;
    request->answering = true;
    const std::uint64_t cap = request->limits.maxBodyBytes;
    if (fetch->totalBytes > cap || fetch->dataOffset + fetch->numBytes > cap) {
        request->owner->Fail(fetch, HttpBodyTooLarge(request->limits.maxBodyBytes));
    }
}

void OnReadyStateChange(emscripten_fetch_t* fetch) {
    Request* request = RequestOf(fetch);
    if (request && fetch->readyState >= 2) request->answering = true;
}

}  // namespace

HttpTransport::HttpTransport() : impl_(std::make_unique<Impl>()) {}

HttpTransport::~HttpTransport() = default;

void HttpTransport::Start(Id id, const std::string& url, const HttpLimits& limits) {
    auto request = std::make_unique<Request>();
    request->id = id;
    request->limits = limits;
    request->started = Clock::now();
    request->owner = impl_.get();

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Without REPLACE, emscripten_fetch first looks for the address in an
    // IndexedDB cache of its own and only then asks the network.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeout.count());
    attr.userData = request.get();
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    attr.onreadystatechange = OnReadyStateChange;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        HttpAnswer answer;
        answer.error = "the browser could not start the request";
        impl_->finished.emplace_back(id, std::move(answer));
        return;
    }
    request->fetch = fetch;
    impl_->running.emplace(fetch, std::move(request));
}

std::vector<std::pair<HttpTransport::Id, HttpAnswer>> HttpTransport::TakeFinished() {
    const Clock::time_point now = Clock::now();
    std::vector<emscripten_fetch_t*> late;
    for (const auto& [fetch, request] : impl_->running) {
        const auto age = now - request->started;
        if (age >= request->limits.totalTimeout || (!request->answering && age >= request->limits.connectTimeout)) {
            late.push_back(fetch);
        }
    }
    for (emscripten_fetch_t* fetch : late) {
        const Request& request = *impl_->running.at(fetch);
        const bool connected = request.answering;
        const auto limit = connected ? request.limits.totalTimeout : request.limits.connectTimeout;
        impl_->Fail(fetch, std::string(connected ? "the request" : "the connection") + " timed out after " +
                               std::to_string(limit.count()) + " ms");
    }
    std::vector<std::pair<Id, HttpAnswer>> out;
    out.swap(impl_->finished);
    return out;
}

}  // namespace engine
