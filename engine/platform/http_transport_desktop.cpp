#include <curl/curl.h>

#include <mutex>
#include <thread>

#include "engine/platform/http_transport.h"

// libcurl's multi interface on one worker thread: Start hands a request to the
// worker, which runs every request at once and moves each one that ends to
// the finished list that TakeFinished empties.

namespace engine {

namespace {

struct Request {
    HttpTransport::Id id = 0;
    std::string url;
    HttpLimits limits;
    HttpAnswer answer;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool overCap = false;
};

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& request = *static_cast<Request*>(user);
    const std::size_t bytes = size * count;
    auto& body = request.answer.body;
    if (bytes > request.limits.maxBodyBytes - body.size()) {
        request.overCap = true;
        return 0;  // makes curl stop with a write error
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

void Configure(Request& request) {
    CURL* easy = request.easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.limits.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, request.limits.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.limits.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.limits.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.limits.maxBodyBytes));
}

void Conclude(Request& request, CURLcode result) {
    HttpAnswer& answer = request.answer;
    curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &answer.status);
    if (request.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        answer.error = HttpBodyTooLarge(request.limits.maxBodyBytes);
    } else if (result != CURLE_OK) {
        answer.error = request.errorBuffer[0] != '\0' ? request.errorBuffer : curl_easy_strerror(result);
    }
}

}  // namespace

struct HttpTransport::Impl {
    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            if (multi) curl_multi_wakeup(multi);
        }
        if (worker.joinable()) worker.join();
        if (multi) curl_multi_cleanup(multi);
    }

    void Work() {
        std::vector<std::unique_ptr<Request>> running;
        for (;;) {
            std::vector<std::unique_ptr<Request>> arrived;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                arrived.swap(incoming);
            }
            for (auto& request : arrived) {
                request->easy = curl_easy_init();
                Configure(*request);
                curl_multi_add_handle(multi, request->easy);
                running.push_back(std::move(request));
            }
            int active = 0;
            curl_multi_perform(multi, &active);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                for (auto it = running.begin(); it != running.end(); ++it) {
                    if ((*it)->easy != message->easy_handle) continue;
                    Request& request = **it;
                    Conclude(request, message->data.result);
                    curl_multi_remove_handle(multi, request.easy);
                    curl_easy_cleanup(request.easy);
                    request.easy = nullptr;
                    std::lock_guard lock(mutex);
                    finished.emplace_back(request.id, std::move(request.answer));
                    running.erase(it);
                    break;
                }
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& request : running) {
            curl_multi_remove_handle(multi, request->easy);
            curl_easy_cleanup(request->easy);
        }
    }

    std::mutex mutex;
    std::vector<std::unique_ptr<Request>> incoming;
    std::vector<std::pair<Id, HttpAnswer>> finished;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread worker;
};

HttpTransport::HttpTransport() : impl_(std::make_unique<Impl>()) {}

HttpTransport::~HttpTransport() = default;

void HttpTransport::Start(Id id, const std::string& url, const HttpLimits& limits) {
    auto request = std::make_unique<Request>();
    request->id = id;
    request->url = url;
    request->limits = limits;
    Impl& impl = *impl_;
    std::lock_guard lock(impl.mutex);
    impl.incoming.push_back(std::move(request));
    if (!impl.multi) {
        InitCurlOnce();
        impl.multi = curl_multi_init();
        impl.worker = std::thread([&impl] { impl.Work(); });
    } else {
        curl_multi_wakeup(impl.multi);
    }
}

std::vector<std::pair<HttpTransport::Id, HttpAnswer>> HttpTransport::TakeFinished() {
    std::vector<std::pair<Id, HttpAnswer>> out;
    std::lock_guard lock(impl_->mutex);
    out.swap(impl_->finished);
    return out;
}

}  // namespace engine
