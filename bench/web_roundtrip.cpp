// Web request round trips on 127.0.0.1: a GET of a short time text from a cpp-httplib server on a
// kept-alive connection. Three rows, measured in the same run: the game's web requests
// (WebRequests::Get, the worker thread, the hand-over by Deliver, polled here as a frame loop would),
// a bare cpp-httplib client with TCP_NODELAY on both ends, and the same client and server without
// it, where each small reply waits for the peer's delayed acknowledgement. Goal: the game's round
// trip at most 0.2 ms (median).

#include "BenchStats.h"
#include "casualkit/platform/WebRequests.h"

#include <httplib.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using ck::bench::Clock;

constexpr double kGoalMs = 0.2;

/// A server on a free port of 127.0.0.1 answering every GET with a time text.
class TimeServer {
public:
    explicit TimeServer(bool noDelay) {
        m_server.set_tcp_nodelay(noDelay);
        m_server.Get("/time", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("2026-12-24T23:30:00+00:00", "text/plain");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~TimeServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

std::vector<double> GameRoundTrips(const std::string& url, int rounds) {
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i) {
        bool done = false;
        const auto start = Clock::now();
        ck::WebRequests::Get(url, ck::WebTimeouts{2, 2}, [&done](const ck::WebReply&) { done = true; });
        while (!done) {
            ck::WebRequests::Deliver();
        }
        samples.push_back(ck::bench::Ms(Clock::now() - start));
    }
    return samples;
}

std::vector<double> BareRoundTrips(const std::string& origin, bool noDelay, int rounds) {
    httplib::Client client(origin);
    client.set_tcp_nodelay(noDelay);
    client.set_keep_alive(true);
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(2, 0);
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        const httplib::Result result = client.Get("/time");
        samples.push_back(ck::bench::Ms(Clock::now() - start));
        if (!result) {
            std::printf("request failed: %s\n", httplib::to_string(result.error()).c_str());
            return samples;
        }
    }
    return samples;
}

void Print(const char* row, const std::vector<double>& samples) {
    const ck::bench::Stats stats = ck::bench::Summarise(samples);
    std::printf("%-44s %6zu rounds  median %8.4f ms  mean %8.4f ms\n", row, samples.size(), stats.median,
                stats.mean);
}

}  // namespace

int main() {
    TimeServer fast(true);
    TimeServer slow(false);
    GameRoundTrips(fast.Origin() + "/time", 100);  // warm-up: the worker and the connection
    const std::vector<double> game = GameRoundTrips(fast.Origin() + "/time", 5000);
    const std::vector<double> bare = BareRoundTrips(fast.Origin(), true, 5000);
    // About 40 ms a round without TCP_NODELAY: a few dozen rounds show it.
    const std::vector<double> nagle = BareRoundTrips(slow.Origin(), false, 40);
    std::printf("web_roundtrip: GET /time on 127.0.0.1, kept-alive connection\n");
    Print("game web requests (TCP_NODELAY, worker)", game);
    Print("bare cpp-httplib, TCP_NODELAY both ends", bare);
    Print("bare cpp-httplib, no TCP_NODELAY", nagle);
    const double median = ck::bench::Summarise(game).median;
    std::printf("goal: game round trip <= %.1f ms median: %s (%.4f ms)\n", kGoalMs,
                median <= kGoalMs ? "met" : "NOT met", median);
    return 0;
}
