/*
 * Builds CSV text of active tests. Each point of the chosen floor that has tests gives a shared
 * prefix, then one line per result with its figures, link and failure reason. The header goes in
 * front only when some line was written. figures fills the six figure columns by outcome kind,
 * leaving empty those the kind does not measure.
 */
#include "survey/report/ActiveCsv.h"

#include "common/CsvLine.h"
#include "survey/report/NumberText.h"
#include "survey/report/SurveyCsv.h"

namespace nimbrela::survey {

namespace {

// The figure columns: mbps, jitter_ms, loss_pct, rtt_median_ms, rtt_p95_ms, rtt_method.
std::string figures(const TestOutcome& outcome) {
    // Every branch yields five commas, so six fields, which keeps the later columns aligned; a
    // failure or any other outcome leaves all six empty.
    if (const auto* t = std::get_if<Throughput>(&outcome)) return decimalText(t->mbps, 2) + ",,,,,";
    if (const auto* u = std::get_if<UdpQuality>(&outcome))
        return decimalText(u->mbps, 2) + ',' + decimalText(u->jitterMs, 3) + ',' + decimalText(u->lossPercent, 3) + ",,,";
    if (const auto* r = std::get_if<RoundTrip>(&outcome))
        return ",,," + decimalText(r->medianMs, 3) + ',' + decimalText(r->p95Ms, 3) + ',' +
               std::string(rttMethodName(r->method));
    return ",,,,,";
}

}  // namespace

std::string activeCsv(const Project& project, int64_t floorId) {
    std::string out;
    for (const SurveyPoint& p : project.points) {
        if ((floorId > 0 && p.floorId != floorId) || p.active.empty()) continue;
        const Floor* floor = project.floorById(p.floorId);
        // A point whose floor is not in the project gets an empty floor name; floor names, servers
        // and reasons all pass through csvUntrustedField.
        const std::string prefix = std::to_string(p.id) + ',' + csvUntrustedField(floor ? floor->name : std::string()) +
                                   ',' + decimalText(p.at.xM, 3) + ',' + decimalText(p.at.yM, 3) + ',' +
                                   isoTime(p.time) + ',';
        for (const ActiveResult& r : p.active) {
            out += prefix;
            out += std::string(activeTestName(r.test)) + ',' + csvUntrustedField(r.server) + ',' + figures(r.outcome) + ',';
            out += (r.link.bssid ? r.link.bssid->text() : std::string()) + ',';
            // Without a connection the three link figures are empty, not zero.
            out += r.link.connected ? std::to_string(r.link.rssiDbm) + ',' + decimalText(r.link.rxRateMbps, 1) + ',' +
                                          decimalText(r.link.txRateMbps, 1)
                                    : std::string(",,");
            const auto* failure = std::get_if<TestFailure>(&r.outcome);
            out += ',' + (failure ? csvUntrustedField(failure->reason) : std::string()) + '\n';
        }
    }
    if (out.empty()) return out;
    return "point,floor,x_m,y_m,time,test,server,mbps,jitter_ms,loss_pct,rtt_median_ms,rtt_p95_ms,rtt_method,"
           "link_bssid,link_rssi,link_rx_mbps,link_tx_mbps,failure\n" +
           out;
}

}  // namespace nimbrela::survey
