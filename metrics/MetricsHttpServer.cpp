#include "metrics/MetricsHttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>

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
MHD_Result answer(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*, const char*,
                  size_t*, void**) {
    const auto& server = *static_cast<const MetricsHttpServer*>(cls);
    const std::string_view path = url;
    const bool metrics = path == "/metrics";
    if (!metrics && path != "/") {
        return reply(connection, MHD_HTTP_NOT_FOUND, "text/plain; charset=utf-8", "not found; see /metrics\n");
    }
    if (std::strcmp(method, MHD_HTTP_METHOD_GET) != 0) {
        return reply(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "text/plain; charset=utf-8", "only GET\n",
                     MHD_HTTP_METHOD_GET);
    }
    if (!metrics) return reply(connection, MHD_HTTP_OK, "text/html; charset=utf-8", kRootPage);
    const std::shared_ptr<const std::string> scrape = server.scrape();
    return reply(connection, MHD_HTTP_OK, kExpositionContentType, *scrape);
}

}  // namespace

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
    if (socketAddress == nullptr) {
        error = uiText("metrics", "待ち受けアドレスが正しくありません: ") + listenAddressText(address);
        return nullptr;
    }

    std::unique_ptr<MetricsHttpServer> server(new MetricsHttpServer);
    unsigned flags = MHD_USE_AUTO_INTERNAL_THREAD;
    if (address.ipv6) flags |= MHD_USE_IPv6;
    errno = 0;
    server->daemon_ = MHD_start_daemon(
        flags, address.port, nullptr, nullptr, &answer, server.get(), MHD_OPTION_SOCK_ADDR, socketAddress,
        MHD_OPTION_CONNECTION_LIMIT, limits.connections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        limits.connectionsPerAddress, MHD_OPTION_CONNECTION_TIMEOUT, limits.idleTimeoutSeconds,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits.requestBytes, MHD_OPTION_STRICT_FOR_CLIENT, 1, MHD_OPTION_END);
    if (server->daemon_ == nullptr) {
        const int cause = errno;
        error = withArgs(uiText("metrics", "%1 で待ち受けできません"), {listenAddressText(address)});
        if (cause != 0) error += std::string(": ") + std::strerror(cause);
        return nullptr;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(server->daemon_, MHD_DAEMON_INFO_BIND_PORT);
    server->port_ = info != nullptr ? info->port : address.port;
    return server;
}

MetricsHttpServer::~MetricsHttpServer() {
    if (daemon_ != nullptr) MHD_stop_daemon(daemon_);
}

void MetricsHttpServer::publish(std::string scrape) {
    auto text = std::make_shared<const std::string>(std::move(scrape));
    const std::lock_guard lock(mutex_);
    scrape_ = std::move(text);
}

std::shared_ptr<const std::string> MetricsHttpServer::scrape() const {
    const std::lock_guard lock(mutex_);
    return scrape_;
}

}  // namespace nimbrela
