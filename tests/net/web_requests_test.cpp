/*
 * Sends real HTTP requests to a local server and checks how answers, failures and limits come back
 * to the game. A request is started with Get for an owner object, and its callback runs while the
 * test steps frames, so a test that wants an answer has to keep stepping. Await does this for the
 * failure cases, while other tests step by hand to see when, on which thread and whether at all
 * the callback runs. Routes are set up before the server starts.
 */
#include "engine/net/web_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/local_web_server.h"
#include "tests/support/test_world.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class WebRequestsTest : public testing_support::TestWorld {
protected:
    WebRequestsTest() : owner(world.CreateGameObject("owner")) {}

    // Steps frames until the answer is handed over (or 10 s of real time pass).
    std::optional<WebResponse> Await(const std::function<void(WebRequests::Done)>& send) {
        std::optional<WebResponse> answer;
        send([&answer](const WebResponse& response) { answer = response; });
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The limit is in real time, because the server answers at its own pace however fast
        // frames are stepped. The short sleep keeps the loop from spinning while it waits.
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(1ms);
        }
        return answer;
    }
    std::optional<WebResponse> Fetch(const std::string& url, const WebRequestLimits& limits = {}) {
        return Await([&](WebRequests::Done done) { requests().Get(*owner, url, limits, std::move(done)); });
    }
    WebRequests& requests() { return world.GetSystem<WebRequests>(); }

    // Counts over the whole log of the test, so a warning from any step before the call is
    // included.
    int Warnings() const {
        int count = 0;
        for (const auto& line : log().lines) count += line.kind == LogKind::Warning ? 1 : 0;
        return count;
    }

    testing_support::LocalWebServer server;
    GameObject* owner;
};

TEST_F(WebRequestsTest, AnswerArrivesInALaterFrameOnTheMainThread) {
    server.Serve("/hello", "hi there", "text/plain");
    server.Start();
    std::optional<std::thread::id> calledOn;
    std::string body;
    requests().Get(*owner, server.Url("/hello"), {}, [&](const WebResponse& response) {
        calledOn = std::this_thread::get_id();
        body.assign(response.body.begin(), response.body.end());
    });
    EXPECT_FALSE(calledOn) << "the answer must never run inside the call";
    // With at least 1 ms of sleep a round, this allows five seconds or more before the test gives
    // up.
    for (int i = 0; i < 5000 && !calledOn; ++i) {
        Step();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(calledOn);
    // The stepping thread is the test's own, so equal ids mean the callback did not run on a
    // network thread.
    EXPECT_EQ(*calledOn, std::this_thread::get_id());
    EXPECT_EQ(body, "hi there");
    EXPECT_EQ(requests().inFlight(), 0u);
    EXPECT_EQ(Warnings(), 0);
}

// One way for a request to go wrong. The set-up function may add routes to the server and returns
// the address to fetch.
struct Failure {
    const char* label;
    std::function<std::string(testing_support::LocalWebServer&)> setUp;  // the address, or a path on the server
    const char* reason;                                                  // part of the warning line
};
// GoogleTest finds this by argument lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.label; }

class WebRequestFailures : public WebRequestsTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(WebRequestFailures, FailWithOneWarningAndNoBody) {
    std::string url = GetParam().setUp(server);
    server.Start();
    // A leading slash marks a path on the local server, whose full address is built once it has
    // started. Other addresses go out exactly as given.
    if (url.starts_with("/")) url = server.Url(url);
    WebRequestLimits limits;
    limits.connectTimeout = 1000ms;
    limits.totalTimeout = 1500ms;
    // 1 << 20 is 1048576 bytes, the number that the two size cases expect in their warning.
    limits.maxBodyBytes = 1u << 20;
    const auto started = std::chrono::steady_clock::now();
    const auto answer = Fetch(url, limits);
    ASSERT_TRUE(answer) << "no answer at all";
    EXPECT_FALSE(answer->ok);
    EXPECT_TRUE(answer->body.empty());
    // Well above the total limit of 1.5 s to allow for a slow machine, yet below the 10 s after
    // which Await gives up.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << "the limits did not hold";
    // Asserted before the last log line is read: with one warning present the list is not empty.
    // That warning must also be the last line logged.
    ASSERT_EQ(Warnings(), 1);
    EXPECT_NE(log().lines.back().text.find(GetParam().reason), std::string::npos) << log().lines.back().text;
}

// Produces a body in blocks of 64 KiB until the offset reaches the total. For 100 << 20 =
// 104857600 bytes that makes 1600 blocks. No length is announced, so the client can notice the
// size only by counting what arrives.
httplib::ContentProviderWithoutLength Endless(std::size_t totalBytes) {
    return [totalBytes](std::size_t offset, httplib::DataSink& sink) {
        static const std::string block(64 * 1024, 'x');
        if (offset >= totalBytes) {
            sink.done();
            return true;
        }
        // Passing on the result of the write lets the provider stop once the client has dropped
        // the connection.
        return sink.write(block.data(), block.size());
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebRequestFailures,
    ::testing::Values(
        Failure{"ConnectionRefused",
                [](auto&) {
                    return "http://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort()) + "/x";
                },
                "failed"},
        Failure{"ServerNeverAnswers",
                [](auto& s) {
                    s.Stall("/stall");
                    return std::string("/stall");
                },
                "timed out"},
        Failure{"HundredMegabytesWithoutLength",
                [](auto& s) {
                    s.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
                        res.set_chunked_content_provider("application/json", Endless(100u << 20));
                    });
                    return std::string("/big");
                },
                "larger than 1048576 bytes"},
        Failure{"HundredMegabytesAnnounced",
                [](auto& s) {
                    s.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
                        // Here the full length is announced up front, so the client can tell that
                        // the body is too large before receiving it.
                        res.set_content_provider(100u << 20, "application/json",
                                                 [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                     // The blocks are all alike, so the requested offset
                                                     // makes no difference to what is sent.
                                                     static const std::string block(64 * 1024, 'x');
                                                     (void)offset;
                                                     return sink.write(block.data(), block.size());
                                                 });
                    });
                    return std::string("/big");
                },
                "larger than 1048576 bytes"},
        Failure{"NotFound", [](auto&) { return std::string("/nothing-here"); }, "HTTP 404"},
        Failure{"EndlessRedirects",
                [](auto& s) {
                    s.server().Get("/loop", [](const httplib::Request&, httplib::Response& res) {
                        // The route points back to itself, so following it ends only at the
                        // redirect limit, which is three.
                        res.set_redirect("/loop");
                    });
                    return std::string("/loop");
                },
                "Maximum (3) redirects followed"},
        Failure{"RedirectToAFile",
                [](auto& s) {
                    s.server().Get("/away", [](const httplib::Request&, httplib::Response& res) {
                        // The first address is an ordinary one and is accepted. The refusal comes
                        // while following the redirect, hence a different reason from the case
                        // that asks for a file address directly.
                        res.set_redirect("file:///etc/passwd");
                    });
                    return std::string("/away");
                },
                "Protocol \"file\" not supported"},
        Failure{"FileAddress", [](auto&) { return std::string("file:///etc/passwd"); }, "address is refused"},
        Failure{"AddressWithASpace", [](auto&) { return std::string("/a b"); }, "address is refused"}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(WebRequestsTest, StalledRequestLeavesTheFrameFreeAndIsNotAnsweredEarly) {
    server.Stall("/stall");
    server.Start();
    bool answered = false;
    requests().Get(*owner, server.Url("/stall"), {}, [&](const WebResponse&) { answered = true; });
    // Thirty frames without any sleep: they must pass while the server is still holding the
    // request.
    Step(30);
    EXPECT_FALSE(answered);
    EXPECT_EQ(requests().inFlight(), 1u);
}

TEST_F(WebRequestsTest, NoAnswerReachesAnOwnerThatWasDestroyed) {
    server.Serve("/hello", "hi");
    server.Start();
    bool answered = false;
    requests().Get(*owner, server.Url("/hello"), {}, [&](const WebResponse&) { answered = true; });
    // Destroyed before any frame is stepped, so the answer cannot have been handed over yet.
    world.DestroyImmediate(owner);
    // Waits for the request to leave the in-flight count, since no callback will signal the end.
    // The request has to be retired even though nobody is left to receive it.
    for (int i = 0; i < 2000 && requests().inFlight() > 0; ++i) {
        Step();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(requests().inFlight(), 0u);
    EXPECT_FALSE(answered);
}

}  // namespace
