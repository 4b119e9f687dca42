#pragma once

// What an active survey measures at a point, against an iperf3 server the
// user names, and what each measurement gives. Failures are results of their
// own, never zeros: a point where the server could not be reached says why.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "wlan/MacAddress.h"

namespace nimbrela::survey {

enum class ActiveTest : uint8_t {
    Down,     // TCP from the server to this computer
    Up,       // TCP from this computer to the server
    Udp,      // UDP at a set rate: jitter and loss
    Latency,  // round-trip time of 20 probes
};

inline constexpr ActiveTest kAllActiveTests[] = {ActiveTest::Down, ActiveTest::Up, ActiveTest::Udp,
                                                 ActiveTest::Latency};

// "down", "up", "udp", "latency": the command line's and the file's names.
std::string_view activeTestName(ActiveTest test);
std::optional<ActiveTest> activeTestNamed(std::string_view name);
// "TCP下り" ... for the window and the progress lines.
std::string_view activeTestLabel(ActiveTest test);

inline constexpr uint16_t kDefaultIperfPort = 5201;

struct ServerAddress {
    std::string host;
    uint16_t port = kDefaultIperfPort;
    bool operator==(const ServerAddress&) const = default;
};

// "HOST", "HOST:PORT", "[v6]:PORT" or a bare IPv6 address; nullopt when malformed.
std::optional<ServerAddress> parseServerAddress(std::string_view text);
// "host:5201", "[::1]:5201"
std::string serverText(const ServerAddress& server);
// "down,up,udp,latency" in any order, each once; nullopt when a name is unknown or repeated.
std::optional<std::vector<ActiveTest>> parseTestList(std::string_view text);

struct ActiveRequest {
    ServerAddress server;
    std::vector<ActiveTest> tests{std::begin(kAllActiveTests), std::end(kAllActiveTests)};
    int seconds = 5;           // of each iperf test
    int streams = 1;           // parallel TCP streams
    double udpRateMbps = 5;    // a voice-like load
    int latencyProbes = 20;
};

inline constexpr int kMaxTestSeconds = 60;
inline constexpr int kMaxStreams = 16;

// The link that carried a test, read just before it ran.
struct LinkSnapshot {
    bool connected = false;
    std::optional<MacAddress> bssid;
    int32_t rssiDbm = 0;
    double rxRateMbps = 0;
    double txRateMbps = 0;
    bool operator==(const LinkSnapshot&) const = default;
};

enum class RttMethod : uint8_t {
    IcmpEcho,    // unprivileged ICMP datagram socket
    TcpConnect,  // time of a TCP handshake with the server's port
};
std::string_view rttMethodName(RttMethod method);  // "icmp", "tcp-connect"
std::optional<RttMethod> rttMethodNamed(std::string_view name);

struct Throughput {
    double mbps = 0;
    bool operator==(const Throughput&) const = default;
};
struct UdpQuality {
    double mbps = 0;
    double jitterMs = 0;
    double lossPercent = 0;
    bool operator==(const UdpQuality&) const = default;
};
struct RoundTrip {
    double medianMs = 0;
    double p95Ms = 0;
    RttMethod method = RttMethod::TcpConnect;
    int probes = 0;  // that were answered
    bool operator==(const RoundTrip&) const = default;
};
struct TestFailure {
    std::string reason;  // for the user
    bool operator==(const TestFailure&) const = default;
};

using TestOutcome = std::variant<Throughput, UdpQuality, RoundTrip, TestFailure>;

struct ActiveResult {
    ActiveTest test = ActiveTest::Down;
    std::string server;  // as serverText
    TestOutcome outcome;
    LinkSnapshot link;
    bool operator==(const ActiveResult&) const = default;

    bool failed() const { return std::holds_alternative<TestFailure>(outcome); }
};

// "測定失敗: reason" for a failure, empty otherwise.
std::string failureText(const ActiveResult& result);

// The figures an active test gives, each a map and a requirement term.
enum class ActiveMetric : uint8_t { TcpDown, TcpUp, Jitter, Loss, Latency };
inline constexpr ActiveMetric kAllActiveMetrics[] = {ActiveMetric::TcpDown, ActiveMetric::TcpUp, ActiveMetric::Jitter,
                                                     ActiveMetric::Loss, ActiveMetric::Latency};
// "tcp-down", "tcp-up", "jitter", "loss", "latency"
std::string_view activeMetricName(ActiveMetric metric);
std::optional<ActiveMetric> activeMetricNamed(std::string_view name);
// The figure of `metric` in a result, nullopt when the result is of another
// test or failed: Mbit/s, ms, % or ms (the median).
std::optional<double> metricValue(const ActiveResult& result, ActiveMetric metric);

// A throughput or latency term of a requirement profile, kept in the project
// so that the user can change it: `profile` is "voice" or "data".
struct RequirementTerm {
    std::string profile;
    ActiveMetric metric = ActiveMetric::TcpDown;
    bool atMost = false;  // false: value ≥ limit; true: value ≤ limit
    double limit = 0;
    bool operator==(const RequirementTerm&) const = default;
};

// "voice:jitter<=30", "data:tcp-down>=20": a profile ("voice" or "data"), a
// figure, "<=" or ">=" and a number; nullopt for anything else.
std::optional<RequirementTerm> parseRequirementTerm(std::string_view text);

}  // namespace nimbrela::survey
