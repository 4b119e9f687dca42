#pragma once

// The HTTP side of `nimbrela serve`, on libmicrohttpd's own thread: GET
// /metrics answers the scrape published last, GET / a short page with a link
// to it; any other path gets 404 and any other method 405. Connections,
// connections per client address, idle time and the memory of one request
// (its request line and headers) are bounded. A request only copies the
// published text, so no client, however slow, can hold up the scan cycle that
// publishes it; nothing is written on request.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "metrics/ListenAddress.h"

struct MHD_Daemon;

namespace nimbrela {

struct HttpServerLimits {
    unsigned connections = 64;            // open at once, from all clients
    unsigned connectionsPerAddress = 16;  // open at once from one client address
    unsigned idleTimeoutSeconds = 10;     // a connection that does nothing this long is closed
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

private:
    MetricsHttpServer() = default;

    MHD_Daemon* daemon_ = nullptr;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::shared_ptr<const std::string> scrape_ = std::make_shared<const std::string>();
};

}  // namespace nimbrela
