/*
 * Sends GET requests under increasing ids and hands every outcome back through one path. Get
 * either queues a refusal or starts the transport and files the request under its id. BeginFrame
 * then drains the refusals, followed by the finished transfers, and passes each to Hand, so even a
 * refused address is never answered from inside Get.
 */
#include "engine/net/web_requests.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/device/web_address.h"

namespace engine {

WebRequests::WebRequests(World& /*world*/) {}

WebRequests::~WebRequests() = default;

void WebRequests::Get(Object& owner, std::string url, const WebRequestLimits& limits, Done done) {
    Pending pending{&owner, std::move(url), std::move(done)};
    if (std::string problem = WebAddressProblem(pending.url); !problem.empty()) {
        refused_.emplace_back(std::move(pending), "the address is refused: " + problem);
        return;
    }
    const HttpTransport::Id id = nextId_++;
    transport_.Start(id, pending.url, limits);
    pending_.emplace(id, std::move(pending));
}

std::size_t WebRequests::inFlight() const { return pending_.size() + refused_.size(); }

// Success is judged by the error text alone. A failure is logged even when the owner is gone; only
// the callback is skipped then.
void WebRequests::Hand(const Pending& pending, WebResponse& response) const {
    response.ok = response.error.empty();
    if (!response.ok) {
        response.body.clear();
        Log::Warning("Web request for \"" + PrintableAddress(pending.url) + "\" failed: " + response.error);
    }
    if (pending.owner && pending.done) pending.done(response);
}

void WebRequests::BeginFrame() {
    // A callback may call Get and refuse another address; swapping first keeps that out of the
    // list being walked.
    std::vector<std::pair<Pending, std::string>> refused;
    refused.swap(refused_);
    for (auto& [pending, why] : refused) {
        WebResponse response;
        response.error = std::move(why);
        Hand(pending, response);
    }
    for (auto& [id, answer] : transport_.TakeFinished()) {
        const auto it = pending_.find(id);
        if (it == pending_.end()) continue;
        // Taken out of the map before the callback runs, because a Get made there can rehash it
        // and invalidate the iterator.
        Pending pending = std::move(it->second);
        pending_.erase(it);
        WebResponse response;
        response.status = answer.status;
        response.body = std::move(answer.body);
        response.error = std::move(answer.error);
        // A transfer that worked can still fail here: status 404 becomes "the server answered HTTP
        // 404", and Hand then drops the body.
        if (response.error.empty() && response.status >= 400) {
            response.error = "the server answered HTTP " + std::to_string(response.status);
        }
        Hand(pending, response);
    }
}

}  // namespace engine
