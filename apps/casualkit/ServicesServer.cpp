#include "ServicesServer.h"

#include "casualkit/platform/VersionRecord.h"
#include "casualkit/platform/WallClock.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace ck::app {
namespace {

constexpr const char* kDefaultVersion = "0";

}  // namespace

ServicesServer::ServicesServer(std::filesystem::path dataDir)
    : m_dataDir(std::move(dataDir)), m_server(std::make_unique<httplib::Server>()) {
    m_server->set_tcp_nodelay(true);
    m_server->Get("/time", [](const httplib::Request&, httplib::Response& response) {
        // The real clock: this program is the time source, not a game that may have set its own.
        response.set_content(WallClock::Format(std::chrono::system_clock::now(), std::chrono::minutes{0}),
                             "text/plain");
    });
    m_server->Get("/version", [this](const httplib::Request&, httplib::Response& response) {
        const std::filesystem::path file = m_dataDir / "version.json";
        std::ifstream in(file);
        if (m_dataDir.empty() || !in) {
            response.set_content(VersionRecord::Write(kDefaultVersion), "application/json");
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string why;
        if (!VersionRecord::Read(text.str(), why)) {
            // A broken record must not read as "nothing published": the game sees a failed request.
            response.status = 500;
            response.set_content(file.string() + ": " + why, "text/plain");
            return;
        }
        response.set_content(text.str(), "application/json");
    });
}

ServicesServer::~ServicesServer() = default;

int ServicesServer::Bind(const std::string& host, int port) {
    if (port == 0) {
        return m_server->bind_to_any_port(host.c_str());
    }
    return m_server->bind_to_port(host.c_str(), port) ? port : -1;
}

void ServicesServer::Listen() {
    m_server->listen_after_bind();
}

void ServicesServer::Stop() {
    // A stop before the server runs would be lost, and Listen would then serve for ever.
    while (!m_server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_server->stop();
}

}  // namespace ck::app
