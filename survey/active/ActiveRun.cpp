/*
 * Runs the requested active tests in order and formats their results. Each test reports progress,
 * reads the link state if a reader is given, runs the latency test or an iperf test, and hands its
 * result to the finished sink before it is collected. Once a stop is requested, the remaining
 * tests are still listed, as cancelled failures.
 */
#include "survey/active/ActiveRun.h"

#include "base/UiText.h"
#include "survey/active/IperfProcess.h"
#include "survey/active/RoundTrip.h"
#include "survey/report/NumberText.h"

namespace nimbrela::survey {

// Address, RSSI and rates are filled only when connected; otherwise only connected is set.
LinkSnapshot linkOf(const ConnInfo& connection) {
    LinkSnapshot link;
    link.connected = connection.connected;
    if (connection.connected) {
        link.bssid = MacAddress::parse(connection.bssid);
        link.rssiDbm = connection.rssi;
        link.rxRateMbps = connection.rxRate;
        link.txRateMbps = connection.txRate;
    }
    return link;
}

std::vector<ActiveResult> runActiveTests(const ActiveRequest& request, const LinkReader& readLink,
                                         std::stop_token stop, const ProgressSink& progress,
                                         const ResultSink& finished) {
    std::vector<ActiveResult> out;
    const std::string server = serverText(request.server);
    for (size_t i = 0; i < request.tests.size(); ++i) {
        const ActiveTest test = request.tests[i];
        ActiveResult result;
        result.test = test;
        result.server = server;
        if (stop.stop_requested()) {
            // Not run: recorded as cancelled, so the point says why it has no figure.
            result.outcome = TestFailure{uiText("survey", "中止しました")};
            if (finished) finished(result);
            out.push_back(std::move(result));
            continue;
        }
        // Progress carries the test, its index and the total; for example, the second of three
        // tests is index 1 of 3.
        if (progress) progress({test, i, request.tests.size()});
        if (readLink) result.link = readLink();
        // The stop token goes on to the running test as well.
        result.outcome = test == ActiveTest::Latency ? runLatencyTest(request, stop) : runIperfTest(test, request, stop);
        if (finished) finished(result);
        out.push_back(std::move(result));
    }
    return out;
}

// Gives the label, a space, then the figure the outcome holds: throughput with at most one
// decimal, UDP jitter, loss and rate, or the round-trip median and 95th percentile with the
// method. Any other outcome reads as its failure text. For example, a throughput of 94.0 reads as
// the label followed by "94 Mbit/s".
std::string resultText(const ActiveResult& r) {
    std::string out(activeTestLabel(r.test));
    out += ' ';
    if (const auto* t = std::get_if<Throughput>(&r.outcome)) {
        out += decimalText(t->mbps, 1) + " Mbit/s";
    } else if (const auto* u = std::get_if<UdpQuality>(&r.outcome)) {
        out += withArgs(uiText("survey", "ジッタ %1 ms、損失 %2 %、%3 Mbit/s"),
                        {decimalText(u->jitterMs, 3), decimalText(u->lossPercent, 2), decimalText(u->mbps, 2)});
    } else if (const auto* rt = std::get_if<RoundTrip>(&r.outcome)) {
        out += withArgs(uiText("survey", "中央値 %1 ms、95% %2 ms (%3)"),
                        {decimalText(rt->medianMs, 3), decimalText(rt->p95Ms, 3),
                         rt->method == RttMethod::IcmpEcho ? uiText("survey", "ICMP") : uiText("survey", "TCP接続")});
    } else {
        out += failureText(r);
    }
    return out;
}

}  // namespace nimbrela::survey
