/*
 * Runs web GETs on one background thread and hands the replies back on the caller's thread. Get
 * puts a job in the worker's queue; the worker's loop sends it on a connection kept per origin and
 * files the reply in a done list, which Deliver empties by calling the callbacks. One mutex guards
 * the queues, flags and in-flight pointer, and it is released while a request is on the network.
 * Every job carries the generation current when it was queued; Reset raises the generation, so
 * replies to older jobs are dropped wherever they are found.
 */
#include "casualkit/platform/WebRequests.h"

#include <fmt/format.h>
#include <httplib.h>

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace ck {
namespace {

/// An address split into the part a connection is kept for ("https://host:port") and the path.
struct Address {
    std::string origin;
    std::string path;
};

std::optional<Address> SplitAddress(const std::string& url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        return std::nullopt;
    }
    const std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") {
        return std::nullopt;
    }
    const std::size_t hostStart = schemeEnd + 3;
    const std::size_t pathStart = url.find('/', hostStart);
    const std::string host =
        url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    if (host.empty() || host.find_first_of(" \t\r\n") != std::string::npos) {
        return std::nullopt;
    }
    return Address{scheme + "://" + host, pathStart == std::string::npos ? "/" : url.substr(pathStart)};
}

// Splits a timeout into the two parts httplib takes: 2.5 becomes 2 s and 500000 µs. Zero,
// negative, infinite and NaN values become one millisecond, since converting a non-finite double
// to an integer is undefined.
std::pair<time_t, time_t> SecondsAndMicros(double seconds) {
    const double clamped = std::isfinite(seconds) && seconds > 0 ? seconds : 0.001;
    const double whole = std::floor(clamped);
    return {static_cast<time_t>(whole), static_cast<time_t>((clamped - whole) * 1e6)};
}

std::string Seconds(double seconds) {
    return fmt::format("{:g}", seconds);
}

// Words a failure in which no HTTP reply arrived; a reply with a bad status gets its text in Send.
// The timeouts are those of the job, so the text names the limit that applied.
std::string FailureText(const std::string& url, httplib::Error error, const WebTimeouts& timeouts) {
    std::string why;
    switch (error) {
        case httplib::Error::Connection:
            why = "cannot connect";
            break;
        case httplib::Error::ConnectionTimeout:
            why = "no connection within " + Seconds(timeouts.connectSeconds) + " s";
            break;
        case httplib::Error::Read:
        case httplib::Error::Write:
            // A silent server and one that hangs up without answering look the same from here (a hang-up
            // before the request is out fails the write, one after it the read).
            why = "no reply (the connection closed, or nothing came within " + Seconds(timeouts.readSeconds) +
                  " s)";
            break;
        case httplib::Error::Canceled:
            why = "cancelled";
            break;
        default:
            why = httplib::to_string(error);
            break;
    }
    return "GET " + url + ": " + why;
}

struct Job {
    std::uint64_t generation = 0;
    std::string url;
    WebTimeouts timeouts;
    WebRequests::Callback onReply;
};

struct Done {
    std::uint64_t generation = 0;
    WebRequests::Callback onReply;
    WebReply reply;
};

/// The one worker and its queues. Only the worker touches the clients; the main thread reaches the
/// one in flight only to cut it off (Reset, shutdown).
class Worker {
public:
    // The in-flight request is stopped so that the join need not sit out its timeout. The join
    // comes after the lock is released, because the worker needs the mutex to leave Send and see
    // m_stopping.
    ~Worker() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_queue.clear();
            if (m_inFlight != nullptr) {
                m_inFlight->stop();
            }
        }
        m_wake.notify_all();
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    // The thread starts with the first job. It is created under the lock, so its loop cannot look
    // at the queue before this call has finished with it.
    void Add(Job job) {
        {
            std::lock_guard lock(m_mutex);
            job.generation = m_generation;
            m_queue.push_back(std::move(job));
            if (!m_thread.joinable()) {
                m_thread = std::thread([this] { Loop(); });
            }
        }
        m_wake.notify_one();
    }

    // Swapping the list out lets the callbacks run without the mutex, so they may call Get or
    // Reset without deadlocking.
    std::vector<Done> TakeDone() {
        std::lock_guard lock(m_mutex);
        std::vector<Done> done;
        done.swap(m_done);
        return done;
    }

    std::uint64_t Generation() {
        std::lock_guard lock(m_mutex);
        return m_generation;
    }

    // All three stages are counted under one lock, so a job moving from queue to network to done
    // list is never missed. After a Reset the cut-off request still counts until the worker
    // returns from it.
    std::size_t Pending() {
        std::lock_guard lock(m_mutex);
        return m_queue.size() + m_done.size() + (m_busy ? 1 : 0);
    }

    void Reset() {
        std::lock_guard lock(m_mutex);
        ++m_generation;
        m_queue.clear();
        m_done.clear();
        if (m_inFlight != nullptr) {
            m_inFlight->stop();
        }
        // The clients are left to the worker, which may be inside Get on one of them right now.
        m_dropClients = true;
        m_wake.notify_one();
    }

private:
    void Loop() {
        std::unique_lock lock(m_mutex);
        while (true) {
            // The order of the checks below matters: stopping wins over everything, and dropping
            // clients comes before the next job, so a request queued after a Reset opens a fresh
            // connection.
            m_wake.wait(lock, [this] { return m_stopping || m_dropClients || !m_queue.empty(); });
            if (m_stopping) {
                return;
            }
            if (m_dropClients) {
                m_dropClients = false;
                std::map<std::string, std::unique_ptr<httplib::Client>> dropped;
                dropped.swap(m_clients);
                lock.unlock();
                dropped.clear();  // closes the kept-alive connections
                lock.lock();
                continue;
            }
            Job job = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            // Sending can take seconds; holding the mutex meanwhile would stall the main thread in
            // Get and Deliver.
            lock.unlock();
            WebReply reply = Send(job);
            lock.lock();
            m_busy = false;
            // Cleared under the lock before any later pass can destroy the client, so Reset and
            // the destructor cannot stop one that is gone.
            m_inFlight = nullptr;
            // A mismatch means Reset ran while the request was out; its reply is discarded.
            if (job.generation == m_generation) {
                m_done.push_back(Done{job.generation, std::move(job.onReply), std::move(reply)});
            }
        }
    }

    WebReply Send(const Job& job) {
        WebReply reply;
        const std::optional<Address> address = SplitAddress(job.url);
        if (!address) {
            reply.error = "GET " + job.url + ": not an http:// or https:// address";
            return reply;
        }
        // A new origin gets an empty slot here, filled just below. The timeouts are set on every
        // request because a kept client still has those of the previous job.
        std::unique_ptr<httplib::Client>& client = m_clients[address->origin];
        if (!client) {
            client = std::make_unique<httplib::Client>(address->origin);
            client->set_tcp_nodelay(true);
            client->set_keep_alive(true);
        }
        const auto [connectSeconds, connectMicros] = SecondsAndMicros(job.timeouts.connectSeconds);
        const auto [readSeconds, readMicros] = SecondsAndMicros(job.timeouts.readSeconds);
        client->set_connection_timeout(connectSeconds, connectMicros);
        client->set_read_timeout(readSeconds, readMicros);
        client->set_write_timeout(readSeconds, readMicros);
        {
            // From here until the pointer is cleared, the main thread can cut the request off.
            std::lock_guard lock(m_mutex);
            m_inFlight = client.get();
        }
        httplib::Result result = client->Get(address->path);
        if (!result) {
            reply.error = FailureText(job.url, result.error(), job.timeouts);
            // The next request to this host starts on a fresh connection.
            std::lock_guard lock(m_mutex);
            // The pointer must go before the erase, under the same lock, because the erase
            // destroys the client it points to.
            m_inFlight = nullptr;
            m_clients.erase(address->origin);
            return reply;
        }
        reply.status = result->status;
        reply.body = std::move(result->body);
        // Any status outside 200 to 299 counts as a failure, a 304 too, but status and body stay
        // filled in and the connection is kept.
        if (reply.status < 200 || reply.status >= 300) {
            reply.error = "GET " + job.url + ": HTTP " + std::to_string(reply.status);
        }
        return reply;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::vector<Done> m_done;
    std::uint64_t m_generation = 0;
    bool m_busy = false;
    bool m_stopping = false;
    bool m_dropClients = false;
    httplib::Client* m_inFlight = nullptr;
    std::map<std::string, std::unique_ptr<httplib::Client>> m_clients;
    std::thread m_thread;
};

// Built on first use and destroyed at program exit, where the destructor joins the thread.
Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

void WebRequests::Get(std::string url, WebTimeouts timeouts, Callback onReply) {
    // The 0 is a placeholder; Add stamps the real generation under the lock.
    TheWorker().Add(Job{0, std::move(url), timeouts, std::move(onReply)});
}

void WebRequests::Deliver() {
    Worker& worker = TheWorker();
    // Works on the batch taken at the start: a request made inside a callback is answered by a
    // later Deliver at the earliest.
    for (Done& done : worker.TakeDone()) {
        // A callback may Reset; the replies taken with this one belong to the old generation then.
        if (done.generation != worker.Generation()) {
            continue;
        }
        if (done.onReply) {
            done.onReply(done.reply);
        }
    }
}

std::size_t WebRequests::Pending() {
    return TheWorker().Pending();
}

void WebRequests::Reset() {
    TheWorker().Reset();
}

std::string WebRequests::Excerpt(std::string_view body, std::size_t limit) {
    std::string text(body.substr(0, limit));
    for (char& c : text) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative where
        // char is signed and turning into '?'.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    // With the limit at 200, a body of 500 bytes gives its first 200 followed by "… (500 bytes)".
    if (body.size() > limit) {
        text += "… (" + std::to_string(body.size()) + " bytes)";
    }
    return text;
}

}  // namespace ck
