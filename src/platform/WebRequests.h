#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ck {

/// How long a web request may wait, in seconds: for the connection to open, and for each read of
/// the reply once it is open. A request always has both; nothing waits for ever on a silent server.
struct WebTimeouts {
    double connectSeconds = 5;
    double readSeconds = 5;
};

/// The outcome of one web request.
struct WebReply {
    /// The HTTP status, or 0 when no reply came.
    int status = 0;
    std::string body;
    /// Empty for a reply with a 2xx status; otherwise why the request failed, naming the address
    /// ("GET http://127.0.0.1:8080/time: HTTP 500").
    std::string error;

    bool Ok() const { return error.empty(); }
};

/// Web GET requests off the main thread. Get queues a request for one worker thread, which sends
/// the requests in the order they were made; Deliver, called on the main thread at the start of
/// every frame (the engine's web-request system does it), calls the callbacks of every reply that
/// has come in since. So no callback runs inside Get, none runs on the worker, and no frame waits
/// for the network.
///
/// Every connection sets TCP_NODELAY (a small request otherwise waits for the peer's delayed
/// acknowledgement, tens of milliseconds on a keep-alive connection) and is kept open for the next
/// request to the same host. "https://" addresses go over TLS and check the server's certificate.
class WebRequests {
public:
    using Callback = std::function<void(const WebReply&)>;

    /// Queues a GET of `url` ("http://host[:port]/path" or "https://…"); `onReply` is called on a later
    /// Deliver. An address that cannot be read fails the same way, on the next Deliver.
    static void Get(std::string url, WebTimeouts timeouts, Callback onReply);
    /// Calls the callbacks of the replies that have come in, in the order the requests were made.
    static void Deliver();
    /// Requests queued, in flight, or answered and not yet delivered.
    static std::size_t Pending();
    /// Forgets every request and connection: the queue is emptied, the one in flight is cut off, no
    /// callback of a request made before is called any more, and the kept-alive connections are
    /// closed soon after (by the worker). Tests call it between cases; the worker stays.
    static void Reset();

    /// `body` as a log line may show it: control characters as '?', and at most `limit` characters
    /// with the full length noted, since a reply is text from outside the game.
    static std::string Excerpt(std::string_view body, std::size_t limit = 200);
};

}  // namespace ck
