#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace ck::test {

/// How a local test server treats each request.
struct ServerReply {
    enum class Kind { Answer, Silent, Drop };
    Kind kind = Kind::Answer;
    int status = 200;
    std::string body;
    /// Seconds the answer waits before it is sent.
    double delaySeconds = 0;

    static ServerReply Answer(int status, std::string body, double delaySeconds = 0) {
        return {Kind::Answer, status, std::move(body), delaySeconds};
    }
    /// Accepts the connection and never says anything.
    static ServerReply Silent() { return {Kind::Silent, 0, {}, 0}; }
    /// Accepts the connection and closes it at once.
    static ServerReply Drop() { return {Kind::Drop, 0, {}, 0}; }
};

/// A web server on 127.0.0.1 and a free port, for as long as the object lives; every path gets the
/// same reply. Answers come from cpp-httplib (with TCP_NODELAY); silent and dropping servers are a
/// bare listening socket.
class LocalWebServer {
public:
    explicit LocalWebServer(ServerReply reply);
    ~LocalWebServer();
    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    /// "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path = "/") const;
    int Port() const { return m_port; }

private:
    void AcceptLoop();

    ServerReply m_reply;
    int m_port = 0;
    std::unique_ptr<httplib::Server> m_server;
    int m_listener = -1;
    std::vector<int> m_accepted;
    std::thread m_thread;
};

}  // namespace ck::test
