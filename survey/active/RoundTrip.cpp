#include "survey/active/RoundTrip.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>

#include "base/UiText.h"

namespace nimbrela::survey {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kProbeTimeoutMs = 1000;
constexpr int kSliceMs = 50;  // how often a wait looks at the stop request
constexpr auto kProbeGap = std::chrono::milliseconds(20);

struct AddressList {
    addrinfo* list = nullptr;
    ~AddressList() {
        if (list) freeaddrinfo(list);
    }
};

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits for `events` on `fd` up to `timeoutMs`, looking at the stop request
// meanwhile. 1 ready, 0 timed out, -1 stopped or failed.
int waitFor(int fd, short events, int timeoutMs, const std::stop_token& stop) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!stop.stop_requested()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return 0;
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, kSliceMs)));
        if (ready > 0) return 1;
        if (ready < 0 && errno != EINTR) return -1;
    }
    return -1;
}

std::optional<std::string> resolve(const ServerAddress& server, int socketType, AddressList& out) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = socketType;
    const std::string port = std::to_string(server.port);
    const int rc = getaddrinfo(server.host.c_str(), port.c_str(), &hints, &out.list);
    if (rc != 0 || !out.list)
        return withArgs(uiText("survey", "サーバの名前を引けません: %1 (%2)"), {server.host, gai_strerror(rc)});
    return std::nullopt;
}

// ICMP echo times, or nullopt when the system refuses the socket or the host
// answers none of the first probes.
std::optional<std::vector<double>> icmpTimes(const ServerAddress& server, int probes, const std::stop_token& stop) {
    AddressList addresses;
    if (resolve(server, SOCK_DGRAM, addresses)) return std::nullopt;
    const addrinfo* a = addresses.list;
    const bool v6 = a->ai_family == AF_INET6;
    Socket s(::socket(a->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, v6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP}));
    if (s.fd() < 0) return std::nullopt;
    std::vector<double> times;
    for (int seq = 1; seq <= probes && !stop.stop_requested(); ++seq) {
        // Type, code, checksum (the kernel fills it in), id (the kernel's), sequence.
        unsigned char packet[16] = {static_cast<unsigned char>(v6 ? 128 : int{ICMP_ECHO}), 0, 0, 0, 0, 0,
                                    static_cast<unsigned char>(seq >> 8), static_cast<unsigned char>(seq & 0xFF)};
        const auto start = Clock::now();
        if (::sendto(s.fd(), packet, sizeof packet, 0, a->ai_addr, a->ai_addrlen) < 0) return std::nullopt;
        for (;;) {
            const int left = kProbeTimeoutMs - static_cast<int>(msSince(start));
            if (left <= 0 || waitFor(s.fd(), POLLIN, left, stop) != 1) break;
            unsigned char reply[128];
            const ssize_t n = ::recv(s.fd(), reply, sizeof reply, 0);
            // The echo reply of this probe: type 0 (129 for IPv6) and its sequence.
            if (n >= 8 && reply[0] == (v6 ? 129 : int{ICMP_ECHOREPLY}) && reply[6] == packet[6] && reply[7] == packet[7]) {
                times.push_back(msSince(start));
                break;
            }
        }
        // A host that does not answer ICMP at all is measured the other way.
        if (seq == 3 && times.empty()) return std::nullopt;
        std::this_thread::sleep_for(kProbeGap);
    }
    return times;
}

// TCP handshake times; the reason when the server cannot be reached. The
// connections stay open until the last probe: iperf3 serves one connection at
// a time and starts listening anew when one closes without a test, so the
// probes wait in its backlog, where the kernel has completed their handshakes.
TestOutcome tcpTimes(const ServerAddress& server, int probes, const std::stop_token& stop,
                     std::vector<double>& times) {
    AddressList addresses;
    if (auto error = resolve(server, SOCK_STREAM, addresses)) return TestFailure{*error};
    const addrinfo* a = addresses.list;
    std::string lastError;
    std::vector<std::unique_ptr<Socket>> open;
    for (int i = 0; i < probes && !stop.stop_requested(); ++i) {
        open.push_back(std::make_unique<Socket>(::socket(a->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)));
        const Socket& s = *open.back();
        if (s.fd() < 0) return TestFailure{std::string("socket: ") + std::strerror(errno)};
        const auto start = Clock::now();
        int rc = ::connect(s.fd(), a->ai_addr, a->ai_addrlen);
        int error = rc == 0 ? 0 : errno;
        if (error == EINPROGRESS) {
            const int ready = waitFor(s.fd(), POLLOUT, kProbeTimeoutMs, stop);
            if (ready < 0) break;
            if (ready == 0) {
                lastError = uiText("survey", "サーバが応答しません");
                continue;
            }
            socklen_t size = sizeof error;
            if (::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
        }
        if (error != 0) {
            lastError = std::strerror(error);
            if (error == ECONNREFUSED) return TestFailure{uiText("survey", "サーバが接続を拒否しました")};
            continue;
        }
        times.push_back(msSince(start));
        std::this_thread::sleep_for(kProbeGap);
    }
    if (stop.stop_requested()) return TestFailure{uiText("survey", "中止しました")};
    if (times.empty()) return TestFailure{lastError.empty() ? uiText("survey", "サーバが応答しません") : lastError};
    return RoundTrip{};
}

}  // namespace

RoundTrip summariseRoundTrips(std::vector<double> timesMs, RttMethod method) {
    RoundTrip out;
    out.method = method;
    out.probes = static_cast<int>(timesMs.size());
    if (timesMs.empty()) return out;
    std::sort(timesMs.begin(), timesMs.end());
    const size_t n = timesMs.size();
    out.medianMs = n % 2 ? timesMs[n / 2] : (timesMs[n / 2 - 1] + timesMs[n / 2]) / 2;
    const size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n)));
    out.p95Ms = timesMs[std::clamp<size_t>(rank, 1, n) - 1];
    return out;
}

TestOutcome runLatencyTest(const ActiveRequest& request, std::stop_token stop) {
    if (auto icmp = icmpTimes(request.server, request.latencyProbes, stop); icmp && !icmp->empty()) {
        if (stop.stop_requested()) return TestFailure{uiText("survey", "中止しました")};
        return summariseRoundTrips(std::move(*icmp), RttMethod::IcmpEcho);
    }
    std::vector<double> times;
    TestOutcome outcome = tcpTimes(request.server, request.latencyProbes, stop, times);
    if (std::holds_alternative<TestFailure>(outcome)) return outcome;
    return summariseRoundTrips(std::move(times), RttMethod::TcpConnect);
}

}  // namespace nimbrela::survey
