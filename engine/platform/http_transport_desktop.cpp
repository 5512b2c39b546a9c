/*
 * Fetches web addresses on a worker thread that the first Start creates and the transport's
 * destruction joins. One mutex guards the incoming and finished lists, the stop flag and the
 * moment the multi handle appears; the running requests and their easy handles belong to the
 * worker alone. A request goes from incoming to running, has its answer filled by curl's callback
 * and by Conclude, and leaves through finished once its handle is freed. If libcurl can't be used,
 * the same worker stays on only to turn requests into errors.
 */
#include <curl/curl.h>
#include <dlfcn.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/http_transport.h"

// libcurl's multi interface on one worker thread: Start hands a request to the
// worker, which runs every request at once and moves each one that ends to
// the finished list that TakeFinished empties.
//
// libcurl is opened with the first request, not linked: with the TLS,
// Kerberos and LDAP libraries it brings it took about 12 ms of every start
// of the program to load and set up, before main, though most runs never
// fetch anything. Without it every request fails at once with one line.

namespace engine {

namespace {

// During a transfer curl holds raw pointers to this object and its error buffer, so its address
// must not change. The lists therefore hold unique_ptrs, which can move while the request itself
// stays put.
struct Request {
    HttpTransport::Id id = 0;
    std::string url;
    HttpLimits limits;
    HttpAnswer answer;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool overCap = false;
};

// The libcurl functions used here, from the library opened at run time.
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    // Why it is missing; empty once every function was found and curl set up.
    std::string missing;
};

// Only the first name not found is recorded, so the message names one function even when several
// are absent.
template <typename Function>
void Find(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function && missing.empty()) missing = std::string("libcurl has no ") + name;
}

Curl LoadCurl() {
    Curl curl;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        curl.missing = std::string("libcurl cannot be loaded (") + (why ? why : "not found") + ")";
        return curl;
    }
    Find(library, "curl_global_init", curl.globalInit, curl.missing);
    Find(library, "curl_easy_init", curl.easyInit, curl.missing);
    Find(library, "curl_easy_setopt", curl.easySetopt, curl.missing);
    Find(library, "curl_easy_getinfo", curl.easyGetinfo, curl.missing);
    Find(library, "curl_easy_strerror", curl.easyStrerror, curl.missing);
    Find(library, "curl_easy_cleanup", curl.easyCleanup, curl.missing);
    Find(library, "curl_multi_init", curl.multiInit, curl.missing);
    Find(library, "curl_multi_add_handle", curl.multiAddHandle, curl.missing);
    Find(library, "curl_multi_remove_handle", curl.multiRemoveHandle, curl.missing);
    Find(library, "curl_multi_perform", curl.multiPerform, curl.missing);
    Find(library, "curl_multi_info_read", curl.multiInfoRead, curl.missing);
    Find(library, "curl_multi_poll", curl.multiPoll, curl.missing);
    Find(library, "curl_multi_wakeup", curl.multiWakeup, curl.missing);
    Find(library, "curl_multi_cleanup", curl.multiCleanup, curl.missing);
    // The empty check comes first because globalInit may be null when a lookup failed.
    if (curl.missing.empty() && curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        curl.missing = "libcurl cannot be set up";
    }
    return curl;
}

// Loaded once, on first use; the library stays loaded.
const Curl& CurlLibrary() {
    static const Curl curl = LoadCurl();
    return curl;
}

// Curl calls this for each piece of the body as it arrives. Returning fewer bytes than were given
// ends the transfer, and overCap lets Conclude tell that stop from other write errors.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& request = *static_cast<Request*>(user);
    const std::size_t bytes = size * count;
    auto& body = request.answer.body;
    // The body never grows past the cap, so the subtraction can't wrap below zero. With a cap of
    // 1000 and 900 bytes held, a piece of 100 fits and one of 101 is refused; adding bytes to the
    // size instead could overflow.
    if (bytes > request.limits.maxBodyBytes - body.size()) {
        request.overCap = true;
        return 0;  // makes curl stop with a write error
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

void Configure(const Curl& curl, Request& request) {
    CURL* easy = request.easy;
    curl.easySetopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easySetopt(easy, CURLOPT_ERRORBUFFER, request.errorBuffer);
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, &request);
    // Keeps curl from using signals for its timeouts, which would not suit a process with several
    // threads.
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With a limit of 0 a redirect is not followed: its own 3xx answer comes back as the result,
    // not as a too-many-redirects error.
    curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, request.limits.maxRedirects > 0 ? 1L : 0L);
    curl.easySetopt(easy, CURLOPT_MAXREDIRS, request.limits.maxRedirects);
    curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.limits.connectTimeout.count()));
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.limits.totalTimeout.count()));
    // Lets curl refuse a body whose announced size is over the cap before reading it; AppendBody
    // covers a body that comes without a size.
    curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.limits.maxBodyBytes));
}

// The status is read before the error is chosen, so a failed request can still carry one. A 404
// ends with CURLE_OK and leaves the error empty, while a body over the cap gets the shared text in
// place of curl's write error.
void Conclude(const Curl& curl, Request& request, CURLcode result) {
    HttpAnswer& answer = request.answer;
    curl.easyGetinfo(request.easy, CURLINFO_RESPONSE_CODE, &answer.status);
    if (request.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        answer.error = HttpBodyTooLarge(request.limits.maxBodyBytes);
    } else if (result != CURLE_OK) {
        // The buffer holds curl's more detailed message when it wrote one; the general text for
        // the code is the fallback.
        answer.error = request.errorBuffer[0] != '\0' ? request.errorBuffer : curl.easyStrerror(result);
    }
}

}  // namespace

struct HttpTransport::Impl {
    // The flag is set under the lock, then both possible waits are ended: multiPoll by the wakeup,
    // Refuse by the notify. The multi handle is freed only after the join, since the worker uses
    // it until it returns.
    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            if (multi) CurlLibrary().multiWakeup(multi);
        }
        arrivals.notify_one();
        if (worker.joinable()) worker.join();
        if (multi) CurlLibrary().multiCleanup(multi);
    }

    // The worker opens libcurl, so no other thread waits for it to load.
    void Work() {
        const Curl& curl = CurlLibrary();
        if (!curl.missing.empty()) return Refuse(curl.missing);
        {
            // Start and the destructor read multi from other threads, so it is set under the lock.
            // A request queued before this needs no wakeup, as the loop below takes incoming
            // before it first polls.
            std::lock_guard lock(mutex);
            multi = curl.multiInit();
        }
        if (!multi) return Refuse("libcurl cannot start a transfer");
        std::vector<std::unique_ptr<Request>> running;
        for (;;) {
            std::vector<std::unique_ptr<Request>> arrived;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                // Swapping empties the shared list in one short step, so Start isn't held up while
                // the handles are set up.
                arrived.swap(incoming);
            }
            for (auto& request : arrived) {
                request->easy = curl.easyInit();
                Configure(curl, *request);
                curl.multiAddHandle(multi, request->easy);
                running.push_back(std::move(request));
            }
            int active = 0;
            curl.multiPerform(multi, &active);
            int queued = 0;
            while (CURLMsg* message = curl.multiInfoRead(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                for (auto it = running.begin(); it != running.end(); ++it) {
                    if ((*it)->easy != message->easy_handle) continue;
                    Request& request = **it;
                    // The result must be read before the handle is removed, because the message is
                    // no longer valid after that.
                    Conclude(curl, request, message->data.result);
                    curl.multiRemoveHandle(multi, request.easy);
                    curl.easyCleanup(request.easy);
                    request.easy = nullptr;
                    std::lock_guard lock(mutex);
                    // The id and answer are taken out before the erase, which destroys the
                    // request.
                    finished.emplace_back(request.id, std::move(request.answer));
                    running.erase(it);
                    break;
                }
            }
            // Sleeps until there is traffic, a wakeup or at most 1000 ms. A wakeup sent just
            // before this call isn't lost: it makes the poll return at once.
            curl.multiPoll(multi, nullptr, 0, 1000, nullptr);
        }
        // Requests cut off by stopping get no entry in finished; their handles are detached here
        // so that the destructor can free the multi handle.
        for (auto& request : running) {
            curl.multiRemoveHandle(multi, request->easy);
            curl.easyCleanup(request->easy);
        }
    }

    // Without libcurl every request, now and later, fails with `why`.
    void Refuse(const std::string& why) {
        // The lock is held throughout except inside wait, which releases it so that Start can
        // queue more. Incoming is emptied before each wait, so requests queued while the library
        // was loading are answered too.
        std::unique_lock lock(mutex);
        for (;;) {
            for (auto& request : incoming) {
                HttpAnswer answer;
                answer.error = why;
                finished.emplace_back(request->id, std::move(answer));
            }
            incoming.clear();
            if (stopping) return;
            arrivals.wait(lock);
        }
    }

    std::mutex mutex;
    std::condition_variable arrivals;  // wakes a worker that has no libcurl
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
    {
        std::lock_guard lock(impl.mutex);
        impl.incoming.push_back(std::move(request));
        // The worker starts with the first request, so a transport that is never used costs no
        // thread. It is joinable until the destructor joins it, so there is at most one.
        if (!impl.worker.joinable()) {
            impl.worker = std::thread([&impl] { impl.Work(); });
        } else if (impl.multi) {
            CurlLibrary().multiWakeup(impl.multi);
        }
    }
    impl.arrivals.notify_one();
}

std::vector<std::pair<HttpTransport::Id, HttpAnswer>> HttpTransport::TakeFinished() {
    std::vector<std::pair<Id, HttpAnswer>> out;
    std::lock_guard lock(impl_->mutex);
    // The swap leaves finished empty, so each answer is handed out once; with nothing finished the
    // result is empty and the call doesn't wait for any transfer.
    out.swap(impl_->finished);
    return out;
}

}  // namespace engine
