/*
 * Runs the metrics HTTP endpoint on libmicrohttpd. The callbacks here forward each request and
 * connection event to the MetricsHttpServer passed as their context, which keeps a per-connection
 * deadline under deadlineMutex_. A thread started by start() sweeps those deadlines and shuts down
 * overdue sockets, leaving the library to close them. The scan side swaps in new text with
 * publish() under mutex_, and each request takes a shared pointer to whatever text is current.
 * start() sets the limits before the daemon can call back, and the destructor stops the sweep
 * before it stops the daemon.
 */
#include "metrics/MetricsHttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "metrics/Exposition.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

constexpr std::string_view kRootPage =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Nimbrela</title></head>\n"
    "<body><h1>Nimbrela</h1><p><a href=\"/metrics\">/metrics</a></p></body></html>\n";

MHD_Result reply(MHD_Connection* connection, unsigned status, std::string_view contentType, std::string_view body,
                 const char* allow = nullptr) {
    // MUST_COPY makes the library take its own copy of the body, so the body may be a temporary;
    // destroying the response after queueing only drops this function's reference.
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (response == nullptr) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, std::string(contentType).c_str());
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    if (allow != nullptr) MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, allow);
    const MHD_Result queued = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return queued;
}

// Answers every request at its first call, before any body is read: nothing
// here accepts one.
MHD_Result answer(void* cls, MHD_Connection* connection, const char* url, const char* method, const char* version,
                  const char*, size_t*, void**) {
    auto& server = *static_cast<MetricsHttpServer*>(cls);
    // Every answer, errors included, moves the deadline to answerSeconds before any reply is
    // queued.
    server.requestAnswered(connection);
    // HTTP/1.1 requires the Host header. The check is made here, not by the
    // library, whose own answer to it repeats its header lines.
    if (std::strcmp(version, MHD_HTTP_VERSION_1_0) != 0 &&
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST) == nullptr) {
        return reply(connection, MHD_HTTP_BAD_REQUEST, "text/plain; charset=utf-8", "a Host header is required\n");
    }
    const std::string_view path = url;
    const bool metrics = path == "/metrics";
    // The path is checked before the method, so POST /x gets 404 and POST /metrics gets 405 with
    // Allow: GET.
    if (!metrics && path != "/") {
        return reply(connection, MHD_HTTP_NOT_FOUND, "text/plain; charset=utf-8", "not found; see /metrics\n");
    }
    if (std::strcmp(method, MHD_HTTP_METHOD_GET) != 0) {
        return reply(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "text/plain; charset=utf-8", "only GET\n",
                     MHD_HTTP_METHOD_GET);
    }
    if (!metrics) return reply(connection, MHD_HTTP_OK, "text/html; charset=utf-8", kRootPage);
    // The shared pointer keeps this text alive while reply copies it, even if publish swaps in new
    // text meanwhile.
    const std::shared_ptr<const std::string> scrape = server.scrape();
    return reply(connection, MHD_HTTP_OK, kExpositionContentType, *scrape);
}

// The path exactly as it was sent: an escape such as %00 is not decoded, so
// "/metrics%00x" is a path of its own (and gets 404).
size_t keepEscapes(void*, MHD_Connection*, char* text) { return std::strlen(text); }

void onConnection(void* cls, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
    auto& server = *static_cast<MetricsHttpServer*>(cls);
    // Any other notification code is taken as the connection closing. A connection whose
    // descriptor cannot be read is tracked with fd -1, which the sweep skips.
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        server.connectionOpened(connection, info != nullptr ? info->connect_fd : -1);
    } else {
        server.connectionClosed(connection);
    }
}

void onCompleted(void* cls, MHD_Connection* connection, void**, MHD_RequestTerminationCode) {
    static_cast<MetricsHttpServer*>(cls)->answerSent(connection);
}

// Room for every connection the server may hold, as far as the hard limit allows.
void allowDescriptors(unsigned connections) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    // Leaves 256 descriptors above the connection count: for 4096 connections the soft limit is
    // raised to 4352, or to the hard limit if that is lower; a failure of either call leaves the
    // limit as it was.
    const rlim_t wanted = std::min<rlim_t>(files.rlim_max, static_cast<rlim_t>(connections) + 256);
    if (files.rlim_cur >= wanted) return;
    files.rlim_cur = wanted;
    setrlimit(RLIMIT_NOFILE, &files);
}

}  // namespace

void MetricsHttpServer::connectionOpened(MHD_Connection* connection, int fd) {
    const std::lock_guard lock(deadlineMutex_);
    connections_[connection] = {fd, Clock::now() + std::chrono::seconds(limits_.requestSeconds)};
}

void MetricsHttpServer::setDeadline(MHD_Connection* connection, unsigned seconds) {
    const std::lock_guard lock(deadlineMutex_);
    if (const auto it = connections_.find(connection); it != connections_.end())
        it->second.deadline = Clock::now() + std::chrono::seconds(seconds);
}

void MetricsHttpServer::requestAnswered(MHD_Connection* connection) { setDeadline(connection, limits_.answerSeconds); }

void MetricsHttpServer::answerSent(MHD_Connection* connection) { setDeadline(connection, limits_.requestSeconds); }

void MetricsHttpServer::connectionClosed(MHD_Connection* connection) {
    // The server closes the socket only after this returns, so the sweep
    // never touches a descriptor that has been given to someone else.
    const std::lock_guard lock(deadlineMutex_);
    connections_.erase(connection);
}

void MetricsHttpServer::enforceDeadlines() {
    std::unique_lock lock(deadlineMutex_);
    while (!stopping_) {
        // Wakes every 200 ms, or at once when the destructor notifies; a spurious wake just runs
        // an extra sweep. The lock is held while sweeping, so connectionClosed waits until the
        // sweep is done.
        stopDeadlines_.wait_for(lock, std::chrono::milliseconds(200));
        const auto now = Clock::now();
        for (auto& [connection, tracked] : connections_) {
            if (tracked.fd < 0 || tracked.deadline > now) continue;
            // shutdown rather than close: the descriptor stays open for the library, which sees
            // the end and closes it itself, and the max deadline keeps the socket from being shut
            // twice.
            shutdown(tracked.fd, SHUT_RDWR);
            tracked.deadline = Clock::time_point::max();
        }
    }
}

std::unique_ptr<MetricsHttpServer> MetricsHttpServer::start(const ListenAddress& address,
                                                            const HttpServerLimits& limits, std::string& error) {
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    const sockaddr* socketAddress = nullptr;
    if (address.ipv6) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(address.port);
        if (inet_pton(AF_INET6, address.host.c_str(), &v6.sin6_addr) == 1)
            socketAddress = reinterpret_cast<sockaddr*>(&v6);
    } else {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(address.port);
        if (inet_pton(AF_INET, address.host.c_str(), &v4.sin_addr) == 1)
            socketAddress = reinterpret_cast<sockaddr*>(&v4);
    }
    // An address inet_pton cannot read leaves socketAddress null, and start fails with this
    // message before any daemon exists.
    if (socketAddress == nullptr) {
        error = uiText("metrics", "待ち受けアドレスが正しくありません: ") + listenAddressText(address);
        return nullptr;
    }

    std::unique_ptr<MetricsHttpServer> server(new MetricsHttpServer);
    server->limits_ = limits;
    allowDescriptors(limits.connections);
    unsigned flags = MHD_USE_AUTO_INTERNAL_THREAD;
    if (address.ipv6) flags |= MHD_USE_IPv6;
    // errno is cleared so that a failure which sets no errno adds no stale reason to the message.
    errno = 0;
    server->daemon_ = MHD_start_daemon(
        flags, address.port, nullptr, nullptr, &answer, server.get(), MHD_OPTION_SOCK_ADDR, socketAddress,
        MHD_OPTION_CONNECTION_LIMIT, limits.connections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        limits.connectionsPerAddress, MHD_OPTION_CONNECTION_TIMEOUT, limits.idleTimeoutSeconds,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits.requestBytes, MHD_OPTION_STRICT_FOR_CLIENT, 0,
        MHD_OPTION_UNESCAPE_CALLBACK, &keepEscapes, nullptr, MHD_OPTION_NOTIFY_CONNECTION, &onConnection, server.get(),
        MHD_OPTION_NOTIFY_COMPLETED, &onCompleted, server.get(), MHD_OPTION_END);
    if (server->daemon_ == nullptr) {
        const int cause = errno;
        error = withArgs(uiText("metrics", "%1 で待ち受けできません"), {listenAddressText(address)});
        if (cause != 0) error += std::string(": ") + std::strerror(cause);
        return nullptr;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(server->daemon_, MHD_DAEMON_INFO_BIND_PORT);
    // With port 0 the daemon binds a free port; the bound port is read back, falling back to the
    // requested one.
    server->port_ = info != nullptr ? info->port : address.port;
    // The thread holds a raw pointer; the destructor joins it before the server goes, so the
    // thread never outlives the object.
    server->deadlineThread_ = std::thread([s = server.get()] { s->enforceDeadlines(); });
    return server;
}

MetricsHttpServer::~MetricsHttpServer() {
    // The sweep stops first: once the server is gone, its descriptors are not ours to touch.
    if (deadlineThread_.joinable()) {
        {
            const std::lock_guard lock(deadlineMutex_);
            // stopping_ is set under the lock so the sweep cannot miss it between its check and
            // its wait.
            stopping_ = true;
        }
        stopDeadlines_.notify_all();
        deadlineThread_.join();
    }
    if (daemon_ != nullptr) MHD_stop_daemon(daemon_);
}

void MetricsHttpServer::publish(std::string scrape) {
    // The new string is made outside the lock, which is held only for the pointer swap; a request
    // still holding the old text keeps it alive.
    auto text = std::make_shared<const std::string>(std::move(scrape));
    const std::lock_guard lock(mutex_);
    scrape_ = std::move(text);
}

std::shared_ptr<const std::string> MetricsHttpServer::scrape() const {
    const std::lock_guard lock(mutex_);
    return scrape_;
}

}  // namespace nimbrela
