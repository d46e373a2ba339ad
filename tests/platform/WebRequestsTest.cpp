/*
 * Drives WebRequests against a small local server, with no outside network involved. Get queues a
 * request that a worker carries out, and its callback runs inside a later Deliver call on the
 * thread that makes it. The tests cover replies, HTTP errors, time-outs, unusable addresses,
 * delivery order and Reset, and finally the shortening of text for log lines. Request state is
 * shared by the whole process, so the fixture resets it after each test.
 */
#include "casualkit/platform/WebRequests.h"
#include "support/LocalWebServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ck {
namespace {

using test::LocalWebServer;
using test::ServerReply;

// Short waits keep the failing cases fast; the slow reply stays well inside the read time-out.
constexpr WebTimeouts kShort{0.5, 0.3};

class WebRequestsTest : public ::testing::Test {
protected:
    // Drops requests a failed test left behind, so their callbacks do not run during a later test.
    ~WebRequestsTest() override { WebRequests::Reset(); }

    /// Delivers, as frames do, until the reply is in (or five real seconds have gone by).
    static std::optional<WebReply> Fetch(const std::string& url, WebTimeouts timeouts = kShort) {
        std::optional<WebReply> got;
        // The callback runs inside Deliver on this same thread, so got needs no lock.
        WebRequests::Get(url, timeouts, [&got](const WebReply& reply) { got = reply; });
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!got && std::chrono::steady_clock::now() < giveUp) {
            // The pause gives the worker time to finish instead of spinning on Deliver.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            WebRequests::Deliver();
        }
        return got;
    }
};

TEST_F(WebRequestsTest, RepliesAndFailuresOfARealServer) {
    struct Case {
        const char* name;
        ServerReply server;
        int status;
        const char* body;
        const char* error;  // after "GET <url>: "; empty for success
    };
    // An HTTP error keeps the server's status and body and also sets error. When no reply arrives
    // at all, status is 0 and body is empty. The slow answer takes 0.1 s, within the 0.3 s limit.
    const std::vector<Case> cases = {
        {"answer", ServerReply::Answer(200, "2026-12-24T23:30:00Z"), 200, "2026-12-24T23:30:00Z", ""},
        {"slow answer", ServerReply::Answer(200, "late", 0.1), 200, "late", ""},
        {"server error", ServerReply::Answer(500, "boom"), 500, "boom", "HTTP 500"},
        {"not found", ServerReply::Answer(404, ""), 404, "", "HTTP 404"},
        {"silence", ServerReply::Silent(), 0, "",
         "no reply (the connection closed, or nothing came within 0.3 s)"},
        {"dropped", ServerReply::Drop(), 0, "",
         "no reply (the connection closed, or nothing came within 0.3 s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalWebServer server(c.server);
        const std::string url = server.Url("/time");
        const auto started = std::chrono::steady_clock::now();
        const std::optional<WebReply> reply = Fetch(url);
        // Stops here if nothing was delivered, since the lines below dereference the reply.
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->body, c.body);
        // A failure reads like "GET <url>: HTTP 404", so a log line names the request by itself.
        EXPECT_EQ(reply->error, std::string(c.error).empty() ? "" : "GET " + url + ": " + c.error);
        // The time-outs hold: no case waits anywhere near the library's default of 300 s.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    }
}

TEST_F(WebRequestsTest, AddressesThatCannotBeUsed) {
    // A port nobody listens on: the server's own port once it is gone.
    std::string closed;
    {
        LocalWebServer server(ServerReply::Answer(200, ""));
        // Copied out because the server, and with it the open port, is gone at the end of this
        // block.
        closed = server.Url("/");
    }
    struct Case {
        std::string url;
        std::string error;
    };
    // The first address is well formed but refuses the connection. The others are turned down for
    // their form: a wrong scheme, no scheme, and no host.
    const std::vector<Case> cases = {
        {closed, "GET " + closed + ": cannot connect"},
        {"ftp://127.0.0.1/time", "GET ftp://127.0.0.1/time: not an http:// or https:// address"},
        {"127.0.0.1/time", "GET 127.0.0.1/time: not an http:// or https:// address"},
        {"http:///time", "GET http:///time: not an http:// or https:// address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::optional<WebReply> reply = Fetch(c.url);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 0);
        EXPECT_EQ(reply->error, c.error);
    }
}

TEST_F(WebRequestsTest, RepliesComeOnlyFromDeliverInRequestOrder) {
    LocalWebServer server(ServerReply::Answer(200, "ok"));
    std::vector<std::string> order;
    for (const char* path : {"/a", "/b", "/c"}) {
        // path is captured by value, as the loop variable changes before the callbacks run.
        WebRequests::Get(server.Url(path), kShort,
                         [&order, path](const WebReply&) { order.push_back(path); });
    }
    // The worker answers on its own; nothing reaches the game until Deliver.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(order.empty());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // One Deliver may bring in fewer than three replies, so it is called until all have arrived.
    while (order.size() < 3 && std::chrono::steady_clock::now() < giveUp) {
        WebRequests::Deliver();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"/a", "/b", "/c"}));
    EXPECT_EQ(WebRequests::Pending(), 0u);
}

TEST_F(WebRequestsTest, ResetForgetsEveryRequestMadeBefore) {
    LocalWebServer silent(ServerReply::Silent());
    bool called = false;
    // The 5 s read time-out is longer than the 2 s allowed below, so a Reset that merely waited
    // for it would leave Pending above zero.
    WebRequests::Get(silent.Url(), WebTimeouts{0.5, 5}, [&called](const WebReply&) { called = true; });
    WebRequests::Get(silent.Url(), WebTimeouts{0.5, 5}, [&called](const WebReply&) { called = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    WebRequests::Reset();  // cuts the one in flight off instead of waiting out its 5 s
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The worker may need a moment to let go of the request it was handling, hence the polling.
    while (WebRequests::Pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A final delivery shows that no late reply still reaches a forgotten callback.
    WebRequests::Deliver();
    EXPECT_EQ(WebRequests::Pending(), 0u);
    EXPECT_FALSE(called);
}

TEST(WebRequestsExcerpt, KeepsLogLinesShortAndPlain) {
    EXPECT_EQ(WebRequests::Excerpt("2026-12-24T23:30:00Z"), "2026-12-24T23:30:00Z");
    // The newline and the escape character each become one "?", while the printable rest of the
    // colour code stays.
    EXPECT_EQ(WebRequests::Excerpt("a\nb\x1b[31m"), "a?b?[31m");
    // The limit applies to the text kept; the size in brackets is that of the whole input.
    EXPECT_EQ(WebRequests::Excerpt(std::string(5000, 'x'), 10), "xxxxxxxxxx… (5000 bytes)");
}

}  // namespace
}  // namespace ck
