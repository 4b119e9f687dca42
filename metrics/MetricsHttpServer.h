#pragma once

// The HTTP side of `nimbrela serve`, on libmicrohttpd's own thread: GET
// /metrics answers the scrape published last, GET / a short page with a link
// to it; any other path (escapes in it are not decoded) gets 404 and any
// other method 405. Connections, connections per client address, idle time
// and the memory of one request (its request line and headers) are bounded,
// and every request has a deadline from the moment its connection opens (or
// its previous answer went out): a client that trickles its request in a
// byte at a time is closed when the deadline passes. A request only copies
// the published text, so no client, however slow, can hold up the scan cycle
// that publishes it; nothing is written on request.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "metrics/ListenAddress.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace nimbrela {

struct HttpServerLimits {
    unsigned connections = 4096;          // open at once, from all clients
    unsigned connectionsPerAddress = 16;  // open at once from one client address
    unsigned idleTimeoutSeconds = 10;     // a connection that does nothing this long is closed
    unsigned requestSeconds = 5;          // for the whole of one request, however it trickles in
    unsigned answerSeconds = 60;          // for a client to read the answer
    size_t requestBytes = 16 * 1024;      // request line and headers of one connection
};

class MetricsHttpServer {
public:
    // Starts listening; null with a message in `error` when the address cannot be used.
    static std::unique_ptr<MetricsHttpServer> start(const ListenAddress& address, const HttpServerLimits& limits,
                                                    std::string& error);
    ~MetricsHttpServer();
    MetricsHttpServer(const MetricsHttpServer&) = delete;
    MetricsHttpServer& operator=(const MetricsHttpServer&) = delete;

    // The text GET /metrics answers from now on.
    void publish(std::string scrape);
    // The port it listens on (the chosen one when the address asked for port 0).
    uint16_t port() const { return port_; }

    // The last published text; called from the server's thread.
    std::shared_ptr<const std::string> scrape() const;

    // Called from the server's thread as a connection opens, answers, has
    // answered and closes: they move the connection's deadline.
    void connectionOpened(MHD_Connection* connection, int fd);
    void requestAnswered(MHD_Connection* connection);
    void answerSent(MHD_Connection* connection);
    void connectionClosed(MHD_Connection* connection);

private:
    using Clock = std::chrono::steady_clock;
    struct Tracked {
        int fd = -1;
        Clock::time_point deadline;
    };

    MetricsHttpServer() = default;
    void setDeadline(MHD_Connection* connection, unsigned seconds);
    // Shuts the sockets of connections past their deadline down until stopped;
    // the server then sees them closed and lets them go.
    void enforceDeadlines();

    HttpServerLimits limits_;
    std::mutex deadlineMutex_;
    std::condition_variable stopDeadlines_;
    bool stopping_ = false;
    std::unordered_map<MHD_Connection*, Tracked> connections_;
    std::thread deadlineThread_;

    MHD_Daemon* daemon_ = nullptr;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::shared_ptr<const std::string> scrape_ = std::make_shared<const std::string>();
};

}  // namespace nimbrela
