/*
 * Names, labels and text parsers for the active tests, their server address, test lists,
 * round-trip methods, metrics and requirement terms, plus the lookup of a metric's figure in a
 * result. Lookups go through small constant tables, so a name and its enum value map both ways
 * from one entry. Each parser returns nullopt rather than a partial value on malformed input.
 */
#include "survey/active/ActiveTest.h"

#include <algorithm>
#include <charconv>

#include "base/UiText.h"

namespace nimbrela::survey {

namespace {

struct TestText {
    ActiveTest test;
    std::string_view name;
    std::string_view label;
};

// One row per test: the name used on the command line and in files, and the untranslated label
// that activeTestLabel passes to uiText.
constexpr TestText kTestTexts[] = {
    {ActiveTest::Down, "down", UI_TEXT_NOOP("survey", "TCP下り")},
    {ActiveTest::Up, "up", UI_TEXT_NOOP("survey", "TCP上り")},
    {ActiveTest::Udp, "udp", UI_TEXT_NOOP("survey", "UDP")},
    {ActiveTest::Latency, "latency", UI_TEXT_NOOP("survey", "遅延")},
};

// The find_if result is dereferenced directly, so every ActiveTest value needs a row in
// kTestTexts.
const TestText& textOf(ActiveTest test) {
    return *std::find_if(std::begin(kTestTexts), std::end(kTestTexts), [&](const TestText& t) { return t.test == test; });
}

// The whole text must be digits of a value from 1 to 65535: "80" gives 80, while "", "0", "80x"
// and "70000" give nullopt.
std::optional<uint16_t> parsePort(std::string_view text) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

bool hostAllowed(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == ':' || c == '_' || c == '%';
    });
}

}  // namespace

std::string_view activeTestName(ActiveTest test) { return textOf(test).name; }

std::optional<ActiveTest> activeTestNamed(std::string_view name) {
    for (const TestText& t : kTestTexts) {
        if (t.name == name) return t.test;
    }
    return std::nullopt;
}

std::string_view activeTestLabel(ActiveTest test) { return uiText("survey", textOf(test).label.data()); }

std::optional<ServerAddress> parseServerAddress(std::string_view text) {
    ServerAddress out;
    // Bracketed form: "[::1]:5201" gives host "::1" and port 5201, "[::1]" keeps the default port,
    // and anything after the bracket other than ":PORT" fails.
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        out.host = std::string(text.substr(1, close - 1));
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            const auto port = parsePort(rest.substr(1));
            if (!port) return std::nullopt;
            out.port = *port;
        }
    } else if (std::count(text.begin(), text.end(), ':') == 1) {
        const size_t colon = text.find(':');
        out.host = std::string(text.substr(0, colon));
        const auto port = parsePort(text.substr(colon + 1));
        if (!port) return std::nullopt;
        out.port = *port;
    } else {
        out.host = std::string(text);  // a name, an IPv4 address or a bare IPv6 address
    }
    // Checked for every form, so "[]" or an empty text fails here on the empty host.
    if (!hostAllowed(out.host)) return std::nullopt;
    return out;
}

std::string serverText(const ServerAddress& server) {
    // A colon in the host is taken as IPv6 and bracketed so the port separator stays unambiguous:
    // {"::1", 5201} gives "[::1]:5201".
    const bool v6 = server.host.find(':') != std::string::npos;
    return (v6 ? "[" + server.host + "]" : server.host) + ":" + std::to_string(server.port);
}

std::optional<std::vector<ActiveTest>> parseTestList(std::string_view text) {
    std::vector<ActiveTest> out;
    // Looping while start <= size also parses the piece after a trailing comma, so "down," and an
    // empty text fail on an empty name; "down,up" reads "down" (start 0, comma 4), then "up"
    // (start 5, comma clamped to 7), and stops at start 8.
    for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const auto test = activeTestNamed(text.substr(start, comma - start));
        if (!test || std::find(out.begin(), out.end(), *test) != out.end()) return std::nullopt;
        out.push_back(*test);
        start = comma + 1;
    }
    return out;
}

std::string_view rttMethodName(RttMethod method) {
    return method == RttMethod::IcmpEcho ? "icmp" : "tcp-connect";
}

std::optional<RttMethod> rttMethodNamed(std::string_view name) {
    if (name == "icmp") return RttMethod::IcmpEcho;
    if (name == "tcp-connect") return RttMethod::TcpConnect;
    return std::nullopt;
}

std::string failureText(const ActiveResult& result) {
    const auto* failure = std::get_if<TestFailure>(&result.outcome);
    return failure ? uiText("survey", "測定失敗: ") + failure->reason : std::string();
}

namespace {

constexpr std::pair<ActiveMetric, std::string_view> kMetricNames[] = {
    {ActiveMetric::TcpDown, "tcp-down"}, {ActiveMetric::TcpUp, "tcp-up"}, {ActiveMetric::Jitter, "jitter"},
    {ActiveMetric::Loss, "loss"},        {ActiveMetric::Latency, "latency"},
};

}  // namespace

std::string_view activeMetricName(ActiveMetric metric) {
    for (const auto& [m, name] : kMetricNames) {
        if (m == metric) return name;
    }
    return {};
}

std::optional<ActiveMetric> activeMetricNamed(std::string_view name) {
    for (const auto& [m, n] : kMetricNames) {
        if (n == name) return m;
    }
    return std::nullopt;
}

std::optional<RequirementTerm> parseRequirementTerm(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    RequirementTerm term;
    term.profile = std::string(text.substr(0, colon));
    if (term.profile != "voice" && term.profile != "data") return std::nullopt;
    const std::string_view rest = text.substr(colon + 1);
    // Whichever operator comes first is used; "voice:jitter<=30" gives op 6, metric "jitter",
    // atMost from the '<' and a limit of 30.
    const size_t op = std::min(rest.find("<="), rest.find(">="));
    if (op == std::string_view::npos) return std::nullopt;
    const auto metric = activeMetricNamed(rest.substr(0, op));
    if (!metric) return std::nullopt;
    term.metric = *metric;
    term.atMost = rest[op] == '<';
    const std::string_view number = rest.substr(op + 2);
    double limit = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), limit);
    // The negated comparison also rejects NaN, and the upper bound rejects infinity.
    if (ec != std::errc() || end != number.data() + number.size() || !(limit >= 0) || limit > 1e6) return std::nullopt;
    term.limit = limit;
    return term;
}

std::optional<double> metricValue(const ActiveResult& result, ActiveMetric metric) {
    switch (metric) {
    case ActiveMetric::TcpDown:
    case ActiveMetric::TcpUp: {
        const auto* t = std::get_if<Throughput>(&result.outcome);
        // The test is checked too, so an Up result gives no TcpDown figure even though both hold
        // Throughput.
        const ActiveTest wanted = metric == ActiveMetric::TcpDown ? ActiveTest::Down : ActiveTest::Up;
        if (t && result.test == wanted) return t->mbps;
        return std::nullopt;
    }
    case ActiveMetric::Jitter:
    case ActiveMetric::Loss: {
        // Any UdpQuality result supplies jitter and loss; the result's test field is not
        // consulted.
        const auto* u = std::get_if<UdpQuality>(&result.outcome);
        if (!u) return std::nullopt;
        return metric == ActiveMetric::Jitter ? u->jitterMs : u->lossPercent;
    }
    case ActiveMetric::Latency: {
        const auto* r = std::get_if<RoundTrip>(&result.outcome);
        if (!r) return std::nullopt;
        return r->medianMs;
    }
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
}

}  // namespace nimbrela::survey
