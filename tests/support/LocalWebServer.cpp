/*
 * Serves one fixed reply on a loopback port from a background thread. For Answer an httplib server
 * does the work; for Silent and Drop a bare socket feeds AcceptLoop. The constructor returns once
 * the port is known and the socket is listening, so Url can be used right away. The destructor
 * stops the listener, then joins the thread, then closes the sockets kept here.
 */
#include "support/LocalWebServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace ck::test {

LocalWebServer::LocalWebServer(ServerReply reply) : m_reply(std::move(reply)) {
    if (m_reply.kind == ServerReply::Kind::Answer) {
        m_server = std::make_unique<httplib::Server>();
        m_server->set_tcp_nodelay(true);
        // Stopping waits for open connections; a kept-alive one would hold it for the server's
        // keep-alive time-out (5 s).
        m_server->set_keep_alive_max_count(1);
        m_server->Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            if (m_reply.delaySeconds > 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(m_reply.delaySeconds));
            }
            response.status = m_reply.status;
            response.set_content(m_reply.body, "text/plain");
        });
        m_port = m_server->bind_to_any_port("127.0.0.1");
        if (m_port <= 0) {
            throw std::runtime_error("LocalWebServer: cannot bind a port on 127.0.0.1");
        }
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running()) {  // stopping earlier would leave the listener running
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return;
    }
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one; getsockname then writes the chosen port back
    // into the same address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 8) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("LocalWebServer: cannot listen on 127.0.0.1");
    }
    // The socket address holds the port in network byte order, while Url needs the host's number.
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { AcceptLoop(); });
}

void LocalWebServer::AcceptLoop() {
    while (true) {
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0) {
            return;  // the listener was shut down
        }
        if (m_reply.kind == ServerReply::Kind::Drop) {
            ::close(connection);
        } else {
            // Keeping the descriptor open leaves the client waiting until it gives up or this
            // object is destroyed.
            m_accepted.push_back(connection);  // read by nobody, answered never
        }
    }
}

LocalWebServer::~LocalWebServer() {
    if (m_server) {
        m_server->stop();
    } else {
        ::shutdown(m_listener, SHUT_RDWR);
    }
    // Only the accept thread adds to m_accepted, so after the join the list can be read without a
    // lock.
    m_thread.join();
    for (const int connection : m_accepted) {
        ::close(connection);
    }
    // Stays -1 in Answer mode, where httplib owns the listening socket.
    if (m_listener >= 0) {
        ::close(m_listener);
    }
}

std::string LocalWebServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

}  // namespace ck::test
