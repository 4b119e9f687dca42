// The active survey's part of the project file: the results of the tests at
// each point and the throughput and latency terms of the requirement profiles.

#include <algorithm>
#include <cmath>

#include "base/UiText.h"
#include "survey/project/ProjectStore.h"

namespace nimbrela::survey {

namespace {

// The sixteen columns of active_result in one order shared by reading and writing: read column k
// (from 0) is bound as parameter k+1, so mbps is read at 3 and bound at 4, and moving a name
// shifts every index below.
constexpr const char* kResultColumns =
    "point_id, test, server, mbps, jitter_ms, loss_pct, rtt_median_ms, rtt_p95_ms, rtt_method, rtt_probes, failure, "
    "link_connected, link_bssid, link_rssi_dbm, link_rx_mbps, link_tx_mbps";

// Finite and within 0..max inclusive; NaN and infinities fail, so a stored -0.5 or 2e6 Mbps gets
// the row refused.
bool plausible(double v, double max) { return std::isfinite(v) && v >= 0 && v <= max; }

constexpr double kMaxMbps = 1e6;
constexpr double kMaxMs = 1e6;

// The outcome of a row, or nullopt when its fields do not make one.
std::optional<TestOutcome> outcomeOf(const Statement& row, ActiveTest test) {
    // A non-NULL failure text wins over every other field whatever the test, so a successful
    // result must be written with this column NULL.
    if (!row.isNull(10)) return TestFailure{row.text(10)};
    switch (test) {
    case ActiveTest::Down:
    case ActiveTest::Up:
        if (row.isNull(3) || !plausible(row.real(3), kMaxMbps)) return std::nullopt;
        return Throughput{row.real(3)};
    case ActiveTest::Udp:
        if (row.isNull(3) || row.isNull(4) || row.isNull(5)) return std::nullopt;
        if (!plausible(row.real(3), kMaxMbps) || !plausible(row.real(4), kMaxMs) || !plausible(row.real(5), 100))
            return std::nullopt;
        return UdpQuality{row.real(3), row.real(4), row.real(5)};
    case ActiveTest::Latency: {
        if (row.isNull(6) || row.isNull(7) || row.isNull(8) || row.isNull(9)) return std::nullopt;
        const auto method = rttMethodNamed(row.text(8));
        if (!method || !plausible(row.real(6), kMaxMs) || !plausible(row.real(7), kMaxMs)) return std::nullopt;
        // The probe count is clamped, not refused: a stored 5000 loads as 1000 and a negative
        // count as 0.
        return RoundTrip{row.real(6), row.real(7), *method, static_cast<int>(std::clamp<int64_t>(row.integer(9), 0, 1000))};
    }
    }
    return std::nullopt;
}

}  // namespace

// Pairs rows with the points already in p, which must be sorted by ascending id; any row that does
// not fit aborts the whole load with a message naming table, id and field, so a damaged file is
// refused rather than partly shown.
Status ProjectStore::loadActive(Project& p) {
    const auto bad = [&](const char* table, int64_t id, const char* field) {
        return Status::failed(withArgs(uiText("survey", "プロジェクトに範囲外の値があります: %1 (%2 %3 %4)"),
                                       {path_, table, std::to_string(id), field}));
    };
    // The tests of a point are put in their own order below.
    Statement rows = db_->prepare((std::string("SELECT ") + kResultColumns + " FROM active_result ORDER BY point_id").c_str());
    if (!rows.valid()) return writeFailed();
    // Both lists are ordered by point id, so one pass pairs them.
    size_t at = 0;
    while (rows.step()) {
        const int64_t pointId = rows.integer(0);
        // Storage classes are checked before any value is read, since text would otherwise be read
        // as a number.
        if (!rows.columnsAre("ittmmmmmsnsisirr")) return bad("active_result", pointId, "type");
        while (at < p.points.size() && p.points[at].id < pointId) ++at;
        // The cursor only moves forward, so a result whose id falls between two points or past the
        // last names no point and is refused.
        if (at == p.points.size() || p.points[at].id != pointId) return bad("active_result", pointId, "point_id");
        SurveyPoint* point = &p.points[at];
        ActiveResult r;
        const auto test = activeTestNamed(rows.text(1));
        if (!test) return bad("active_result", pointId, "test");
        r.test = *test;
        r.server = rows.text(2);
        const auto outcome = outcomeOf(rows, r.test);
        if (!outcome) return bad("active_result", pointId, activeTestName(r.test).data());
        r.outcome = *outcome;
        r.link.connected = rows.integer(11) != 0;
        if (!rows.isNull(12)) {
            r.link.bssid = MacAddress::parse(rows.text(12));
            if (!r.link.bssid) return bad("active_result", pointId, "link_bssid");
        }
        // Clamped, not refused: a stored 12 loads as 0 dBm and -250 as -200.
        r.link.rssiDbm = static_cast<int32_t>(std::clamp<int64_t>(rows.integer(13), -200, 0));
        r.link.rxRateMbps = rows.real(14);
        r.link.txRateMbps = rows.real(15);
        point->active.push_back(std::move(r));
    }
    // Stopping on an error rather than after the last row fails the load instead of keeping a
    // partial list.
    if (!rows.done()) return writeFailed();
    // Stable sort by test, the same order recordActive keeps, whatever order the rows of one point
    // arrived in.
    for (SurveyPoint& pt : p.points) {
        std::stable_sort(pt.active.begin(), pt.active.end(),
                         [](const ActiveResult& a, const ActiveResult& b) { return a.test < b.test; });
    }

    Statement terms = db_->prepare("SELECT profile, map, at_most, limit_value FROM requirement_term ORDER BY profile, map");
    if (!terms.valid()) return writeFailed();
    while (terms.step()) {
        if (!terms.columnsAre("ttir")) return bad("requirement_term", 0, "type");
        RequirementTerm t;
        t.profile = terms.text(0);
        const auto metric = activeMetricNamed(terms.text(1));
        // An unknown metric name and a non-finite limit are both reported under the field map.
        if (!metric || !std::isfinite(terms.real(3))) return bad("requirement_term", 0, "map");
        t.metric = *metric;
        t.atMost = terms.integer(2) != 0;
        t.limit = terms.real(3);
        p.requirementTerms.push_back(std::move(t));
    }
    if (!terms.done()) return writeFailed();
    return {};
}

// Runs inside the caller's transaction, which rolls back if this fails; an empty list writes
// nothing and succeeds, and one prepared statement is reused for every result.
Status ProjectStore::insertActive(int64_t pointId, const std::vector<ActiveResult>& results) {
    if (results.empty()) return {};
    Statement s = db_->prepare((std::string("INSERT OR REPLACE INTO active_result (") + kResultColumns +
                                ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                   .c_str());
    if (!s.valid()) return writeFailed();
    for (const ActiveResult& r : results) {
        s.reset();
        // Columns the outcome does not use stay NULL, as outcomeOf expects: a Throughput row must
        // keep failure NULL or it reads back as a failure.
        for (int column = 1; column <= 16; ++column) s.bindNull(column);
        s.bind(1, pointId).bind(2, activeTestName(r.test)).bind(3, r.server);
        if (const auto* t = std::get_if<Throughput>(&r.outcome)) {
            s.bind(4, t->mbps);
        } else if (const auto* u = std::get_if<UdpQuality>(&r.outcome)) {
            s.bind(4, u->mbps).bind(5, u->jitterMs).bind(6, u->lossPercent);
        } else if (const auto* rt = std::get_if<RoundTrip>(&r.outcome)) {
            s.bind(7, rt->medianMs).bind(8, rt->p95Ms).bind(9, rttMethodName(rt->method)).bind(10, int64_t{rt->probes});
        } else if (const auto* f = std::get_if<TestFailure>(&r.outcome)) {
            s.bind(11, f->reason);
        }
        s.bind(12, int64_t{r.link.connected ? 1 : 0});
        if (r.link.bssid) s.bind(13, r.link.bssid->text());
        s.bind(14, int64_t{r.link.rssiDbm}).bind(15, r.link.rxRateMbps).bind(16, r.link.txRateMbps);
        s.step();
        if (!s.done()) return writeFailed();
    }
    return {};
}

// Writes first and changes the mirror only after the commit, so a failed write leaves both file
// and mirror as they were; the Transaction guard rolls back on every early return.
Status ProjectStore::recordActive(int64_t pointId, const std::vector<ActiveResult>& results) {
    if (Status s = refuseChange(nullptr); !s.ok()) return s;
    SurveyPoint* point = findPoint(pointId);
    if (!point) return Status::failed(uiText("survey", "点がありません: ") + std::to_string(pointId));
    Transaction t(*db_);
    if (!t.begun()) return writeFailed();
    if (Status s = insertActive(pointId, results); !s.ok()) return s;
    if (Status s = t.commit(); !s.ok()) return writeFailed();
    // Merges by test into the mirror: a test already there is overwritten and a new one appended,
    // matching the replace in the file.
    for (const ActiveResult& r : results) {
        const auto same = std::find_if(point->active.begin(), point->active.end(),
                                       [&](const ActiveResult& a) { return a.test == r.test; });
        if (same != point->active.end()) *same = r;
        else point->active.push_back(r);
    }
    std::stable_sort(point->active.begin(), point->active.end(),
                     [](const ActiveResult& a, const ActiveResult& b) { return a.test < b.test; });
    return {};
}

// A single statement without a Transaction guard, so SQLite runs it as its own transaction; the
// mirror changes only after it is done.
Status ProjectStore::setRequirementTerm(const RequirementTerm& term) {
    if (Status s = refuseChange(nullptr); !s.ok()) return s;
    if (term.profile.empty() || !std::isfinite(term.limit))
        return Status::failed(uiText("survey", "要件の値が範囲外です"));
    Statement s = db_->prepare(
        "INSERT OR REPLACE INTO requirement_term (profile, map, at_most, limit_value) VALUES (?, ?, ?, ?)");
    if (!s.valid()) return writeFailed();
    s.bind(1, term.profile).bind(2, activeMetricName(term.metric)).bind(3, int64_t{term.atMost ? 1 : 0});
    s.bind(4, term.limit);
    s.step();
    if (!s.done()) return writeFailed();
    auto& terms = project_.requirementTerms;
    // The mirror keys a term by profile and metric, so setting one twice leaves one entry.
    const auto same = std::find_if(terms.begin(), terms.end(), [&](const RequirementTerm& t) {
        return t.profile == term.profile && t.metric == term.metric;
    });
    if (same != terms.end()) *same = term;
    else terms.push_back(term);
    return {};
}

}  // namespace nimbrela::survey
