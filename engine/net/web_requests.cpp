/*
 * Carries each request as a Job through three stages: Submit puts it in incoming_, Work runs it in
 * curl on the worker thread, and BeginFrame takes it from finished_ and calls its callback. mutex_
 * guards both queues, inFlight_ and stopping_; outside the queues a job belongs to one thread at a
 * time, so its response needs no lock. The worker and the multi handle start with the first
 * request whose address passes, and the destructor ends both.
 */
#include "engine/net/web_requests.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

#include "engine/core/log.h"
#include "engine/device/web_address.h"
#include "engine/render/image_decoder.h"
#include "engine/render/texture.h"

namespace engine {

// One request with all that curl points into while it runs. curl keeps the addresses of the Job
// and its error buffer, so the Job stays put on the heap and only its unique_ptr moves between
// lists.
struct WebRequests::Job {
    Ref<Object> owner;
    std::string url;
    WebRequestLimits limits;
    // Runs on the worker after a good answer; returns why the body is unusable, or "".
    std::function<std::string(WebResponse&)> process;
    Done done;
    WebResponse response;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool overCap = false;
};

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    // This setup is for the whole process, while each WebRequests has its own mutex, which could
    // not keep two of them from racing here.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& job = *static_cast<WebRequests::Job*>(user);
    const std::size_t bytes = size * count;
    auto& body = job.response.body;
    // The stored body never exceeds the cap, so the subtraction cannot wrap: with a cap of 100 and
    // 90 stored, 10 more bytes fit and 11 stop the transfer.
    if (bytes > job.limits.maxBodyBytes - body.size()) {
        job.overCap = true;
        return 0;  // makes curl stop with a write error
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

void Configure(WebRequests::Job& job) {
    CURL* easy = job.easy;
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &job);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, job.limits.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, job.limits.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.limits.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job.limits.totalTimeout.count()));
    // Refuses a body whose announced size is too large before reading it; AppendBody catches those
    // with no announced size.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBodyBytes));
}

void Conclude(WebRequests::Job& job, CURLcode result) {
    WebResponse& response = job.response;
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &response.status);
    // A refusal by AppendBody arrives as a plain write error, so the cap is tested first to give
    // the real reason.
    if (job.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the body is larger than " + std::to_string(job.limits.maxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.error = job.errorBuffer[0] != '\0' ? job.errorBuffer : curl_easy_strerror(result);
    } else if (response.status >= 400) {
        response.error = "the server answered HTTP " + std::to_string(response.status);
    } else if (job.process) {
        response.error = job.process(response);
    }
    response.ok = response.error.empty();
    if (!response.ok) response.body.clear();
}

}  // namespace

WebRequests::WebRequests(World& /*world*/) {}

WebRequests::~WebRequests() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
    // Joined outside the lock, since Work needs mutex_ to see stopping_; the multi handle goes
    // only after its last user has left. Jobs not yet handed back are dropped without their
    // callback.
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebRequests::Get(Object& owner, std::string url, const WebRequestLimits& limits, Done done) {
    auto job = std::make_unique<Job>();
    job->owner = &owner;
    job->url = std::move(url);
    job->limits = limits;
    job->done = std::move(done);
    Submit(std::move(job));
}

void WebRequests::GetTexture(Object& owner, std::string url, const WebRequestLimits& limits, int width,
                             int height, Done done) {
    auto job = std::make_unique<Job>();
    job->owner = &owner;
    job->url = std::move(url);
    job->limits = limits;
    job->done = std::move(done);
    job->process = [name = job->url, width, height](WebResponse& response) {
        std::string problem;
        response.texture = DecodeImage(response.body, name, width, height, problem);
        return response.texture ? std::string() : "the image is unusable: " + problem;
    };
    Submit(std::move(job));
}

std::size_t WebRequests::inFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

void WebRequests::Submit(std::unique_ptr<Job> job) {
    if (std::string problem = WebAddressProblem(job->url); !problem.empty()) {
        // Goes through finished_ so that the callback still runs from BeginFrame and not inside
        // Get. It is counted because BeginFrame subtracts every job it takes.
        job->response.error = "the address is refused: " + problem;
        std::lock_guard lock(mutex_);
        ++inFlight_;
        finished_.push_back(std::move(job));
        return;
    }
    std::lock_guard lock(mutex_);
    ++inFlight_;
    incoming_.push_back(std::move(job));
    if (!multi_) {
        InitCurlOnce();
        multi_ = curl_multi_init();
        worker_ = std::thread([this] { Work(); });
    } else {
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
}

void WebRequests::Work() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Job>> running;
    for (;;) {
        std::vector<std::unique_ptr<Job>> arrived;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            arrived.swap(incoming_);
        }
        for (auto& job : arrived) {
            job->easy = curl_easy_init();
            Configure(*job);
            curl_multi_add_handle(multi, job->easy);
            running.push_back(std::move(job));
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            for (auto it = running.begin(); it != running.end(); ++it) {
                if ((*it)->easy != message->easy_handle) continue;
                Job& job = **it;
                // Conclude reads the status from the easy handle, so it must run before the
                // cleanup; the message also becomes invalid once the handle is removed.
                Conclude(job, message->data.result);
                curl_multi_remove_handle(multi, job.easy);
                curl_easy_cleanup(job.easy);
                job.easy = nullptr;
                std::lock_guard lock(mutex_);
                finished_.push_back(std::move(*it));
                running.erase(it);
                break;
            }
        }
        // Sleeps until a socket stirs, a wakeup comes or a second passes. curl remembers a wakeup
        // sent while the loop is busy, so a new job is not left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& job : running) {
        curl_multi_remove_handle(multi, job->easy);
        curl_easy_cleanup(job->easy);
    }
}

void WebRequests::BeginFrame() {
    std::vector<std::unique_ptr<Job>> ready;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        ready.swap(finished_);
        inFlight_ -= ready.size();
    }
    // The lock is released before the callbacks because one may call Get, which takes mutex_
    // itself. Such a new request comes back next frame at the earliest.
    for (auto& job : ready) {
        if (!job->response.ok) {
            Log::Warning("Web request for \"" + PrintableAddress(job->url) + "\" failed: " + job->response.error);
        }
        if (job->owner && job->done) job->done(job->response);
    }
}

}  // namespace engine
