#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace ck::app {

/// The local services a game's boot asks (docs/services.md): GET /time answers the current UTC time
/// as ISO 8601 text, GET /version the published version record, read from `version.json` in the
/// data folder on every request ({"version": "0"} without a folder or file, which lets every app
/// version through). Requests are served on the server's own threads.
class ServicesServer {
public:
    /// `dataDir` may be empty: no folder.
    explicit ServicesServer(std::filesystem::path dataDir);
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    /// Binds `host`:`port` (0: a free port); the port bound, or -1 when it cannot be.
    int Bind(const std::string& host, int port);
    /// Serves on the calling thread until Stop.
    void Listen();
    /// Ends Listen, from another thread; waits for Listen to have started first.
    void Stop();

private:
    std::filesystem::path m_dataDir;
    std::unique_ptr<httplib::Server> m_server;
};

}  // namespace ck::app
