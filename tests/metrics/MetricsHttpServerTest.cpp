// The metrics server over real loopback sockets: what it serves, and what it
// does with requests it does not serve.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "metrics/Exposition.h"
#include "metrics/MetricsHttpServer.h"
#include "support/RawHttp.h"

namespace nimbrela {
namespace {

using test::bodyOf;
using test::get;
using test::RawConnection;
using test::request;
using test::statusOf;

// Port 0 lets the system choose a free port, which port() then reports. On a failed start the
// error text is filled and a null server comes back, so every caller asserts on the result before
// use.
std::unique_ptr<MetricsHttpServer> startServer(const HttpServerLimits& limits = {}) {
    std::string error;
    auto server = MetricsHttpServer::start(ListenAddress{"127.0.0.1", 0, false}, limits, error);
    EXPECT_TRUE(server) << error;
    return server;
}

TEST(MetricsHttpServer, ServesTheLastPublishedScrape) {
    const auto server = startServer();
    ASSERT_TRUE(server);
    ASSERT_NE(server->port(), 0);
    // The second publish replaces the first, so only the newest scrape is served.
    server->publish("nimbrela_scans_total 1\n");
    server->publish("nimbrela_scans_total 2\n");
    const std::string response = get(server->port(), "/metrics");
    EXPECT_EQ(statusOf(response), "200") << response;
    // The Content-Type header must carry the exposition constant exactly, ended by CRLF.
    EXPECT_NE(response.find("Content-Type: " + std::string(kExpositionContentType) + "\r\n"), std::string::npos);
    EXPECT_EQ(bodyOf(response), "nimbrela_scans_total 2\n");
    // A query string does not change the path.
    EXPECT_EQ(bodyOf(get(server->port(), "/metrics?name[]=x")), "nimbrela_scans_total 2\n");
}

TEST(MetricsHttpServer, RootPageLinksToTheMetrics) {
    const auto server = startServer();
    ASSERT_TRUE(server);
    const std::string response = get(server->port(), "/");
    EXPECT_EQ(statusOf(response), "200");
    EXPECT_NE(response.find("Content-Type: text/html; charset=utf-8\r\n"), std::string::npos);
    EXPECT_NE(bodyOf(response).find("<a href=\"/metrics\">"), std::string::npos);
}

// POST /metrics gives 405 but POST /admin gives 404, so the path is judged before the method. A
// method other than GET on a known path gets 405, even HEAD. Any other path gets 404, including a
// trailing slash.
TEST(MetricsHttpServer, OtherPathsAndMethodsAreRefused) {
    const auto server = startServer();
    ASSERT_TRUE(server);
    server->publish("secret 1\n");
    const struct {
        const char* request;
        const char* status;
    } cases[] = {
        {"POST /metrics HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", "405"},
        {"PUT / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", "405"},
        {"DELETE /metrics HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "405"},
        {"HEAD /metrics HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "405"},
        {"GET /metrics/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "404"},
        {"GET /index.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "404"},
        {"GET /../etc/passwd HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "404"},
        {"POST /admin HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", "404"},
    };
    for (const auto& c : cases) {
        const std::string response = request(server->port(), c.request);
        EXPECT_EQ(statusOf(response), c.status) << c.request << "\n" << response;
        // No refusal may carry the published scrape.
        EXPECT_EQ(response.find("secret"), std::string::npos) << c.request;
        if (std::string(c.status) == "405") {
            // A 405 must tell the client that GET is the only method allowed.
            EXPECT_NE(response.find("Allow: GET\r\n"), std::string::npos) << c.request;
        }
    }
}

// With an 8 KiB limit, each request overflows in a different part: the path, the query, one huge
// header, and about two thousand small headers that add up to roughly 20 KB.
TEST(MetricsHttpServer, OversizedRequestsAreRefusedAndTheServerCarriesOn) {
    HttpServerLimits limits;
    limits.requestBytes = 8 * 1024;
    const auto server = startServer(limits);
    ASSERT_TRUE(server);
    server->publish("ok 1\n");
    std::string manyHeaders;
    for (int i = 0; i < 2000; ++i) manyHeaders += "X-H" + std::to_string(i) + ": v\r\n";
    const std::vector<std::string> requests = {
        "GET /" + std::string(100000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /metrics?" + std::string(100000, 'q') + " HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /metrics HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(100000, 'b') + "\r\n\r\n",
        "GET /metrics HTTP/1.1\r\nHost: x\r\n" + manyHeaders + "\r\n",
    };
    for (const std::string& request : requests) {
        RawConnection c(server->port());
        ASSERT_TRUE(c.connected());
        c.send(request);  // the server may close before it has read everything
        const std::string response = c.receiveAll();
        const std::string status = statusOf(response);
        // Either the connection closes with no reply, giving an empty status, or the answer is
        // some 4xx. A 200 fails the test.
        EXPECT_TRUE(status.empty() || status[0] == '4') << status << " for a request of " << request.size() << " bytes";
        EXPECT_EQ(response.find("ok 1"), std::string::npos);
    }
    // After all four oversized requests, an ordinary scrape is still served.
    EXPECT_EQ(bodyOf(get(server->port(), "/metrics")), "ok 1\n");
}

TEST(MetricsHttpServer, APathWithAnEscapedNulIsNotTheMetricsAndNoHostIsAnsweredOnce) {
    const auto server = startServer();
    ASSERT_TRUE(server);
    server->publish("secret 1\n");
    // An escaped NUL makes the path differ from /metrics, so the request gets 404 and not the
    // scrape.
    const std::string nul = get(server->port(), "/metrics%00x");
    EXPECT_EQ(statusOf(nul), "404") << nul;
    EXPECT_EQ(nul.find("secret"), std::string::npos);
    const std::string noHost = request(server->port(), "GET /metrics HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(statusOf(noHost), "400") << noHost;
    // Searching from offset 1 skips the first status line. A second "HTTP/1.1" would mean a second
    // response followed the 400.
    EXPECT_EQ(noHost.find("HTTP/1.1", 1), std::string::npos) << noHost;
    EXPECT_EQ(noHost.find("secret"), std::string::npos);
    // HTTP/1.0 has no Host header.
    EXPECT_EQ(bodyOf(request(server->port(), "GET /metrics HTTP/1.0\r\n\r\n")), "secret 1\n");
}

// Builds 127.0.0.n as a host-order 32-bit address. For example, n = 2 gives 0x7F000002.
uint32_t loopback(uint32_t n) { return (127u << 24) | n; }

// requestSeconds = 2 is a deadline for the whole request, not an idle timeout. The loop may run
// for 6 s, but the close must come before 4 s, near the 2-second deadline.
TEST(MetricsHttpServer, ATricklingRequestIsClosedAtItsDeadline) {
    HttpServerLimits limits;
    limits.requestSeconds = 2;
    const auto server = startServer(limits);
    ASSERT_TRUE(server);
    RawConnection c(server->port());
    ASSERT_TRUE(c.connected());
    // One byte every 300 ms never lets the connection fall idle; the
    // deadline closes it all the same, long before the 20 bytes are sent.
    const auto began = std::chrono::steady_clock::now();
    // A first send that already fails counts as a close.
    bool closed = !c.send("GET /metrics HTTP/1.1\r\nX-Slow: ");
    while (!closed && std::chrono::steady_clock::now() - began < std::chrono::seconds(6)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The peer's close is checked before each byte is sent. Short-circuiting then stops the
        // loop without another send.
        closed = c.closedByPeer() || !c.send("a");
    }
    EXPECT_TRUE(closed);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(4));
}

TEST(MetricsHttpServer, AFreshAddressIsAnsweredBesideAThousandSlowConnections) {
    // A thousand held sockets plus the server's own would pass a 1024 soft limit, so the soft
    // limit is raised to 4096 when the hard limit allows it.
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_cur < 4096 && files.rlim_max >= 4096) {
        files.rlim_cur = 4096;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    const auto server = startServer();
    ASSERT_TRUE(server);
    server->publish("ok 1\n");
    std::vector<RawConnection> slow;
    // 16 matches the per-address limit that is checked at the end with a 17th connection.
    constexpr uint32_t kPerAddress = 16;
    for (uint32_t i = 0; slow.size() < 1000; ++i) {
        RawConnection c(server->port(), loopback(2 + i / kPerAddress));
        ASSERT_TRUE(c.connected()) << slow.size();
        // Half sit idle, half have begun a request they never finish.
        if (i % 2 == 0) c.send("GET /metrics HTTP/1.1\r\n");
        slow.push_back(std::move(c));
    }
    RawConnection fresh(server->port(), loopback(1));
    ASSERT_TRUE(fresh.connected());
    fresh.send("GET /metrics HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const std::string response = fresh.receiveFor(std::chrono::seconds(1));
    EXPECT_EQ(statusOf(response), "200");
    EXPECT_EQ(bodyOf(response), "ok 1\n");

    // The limit per address still holds: the 17th connection of one address is not served.
    RawConnection extra(server->port(), loopback(2));
    // The connect itself may fail at the limit. If it succeeds, the request still must not get the
    // scrape.
    if (extra.connected()) {
        extra.send("GET /metrics HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(extra.receiveFor(std::chrono::seconds(1)).find("ok 1"), std::string::npos);
    }
}

TEST(MetricsHttpServer, AnAddressInUseIsReported) {
    const auto first = startServer();
    ASSERT_TRUE(first);
    std::string error;
    const auto second =
        MetricsHttpServer::start(ListenAddress{"127.0.0.1", first->port(), false}, HttpServerLimits{}, error);
    EXPECT_FALSE(second);
    // The error must name the address and port that were in use.
    EXPECT_NE(error.find("127.0.0.1:" + std::to_string(first->port())), std::string::npos) << error;
}

}  // namespace
}  // namespace nimbrela
