/*
 * Summarises one floor's active tests as report lines. A count line gives the tested and failed
 * points and the servers used. Then, per active map kind, a line gives the median, lowest and
 * highest of the values the map code yields for the floor's points. failedPointLines lists each
 * failed test from failedPoints with the point's id and position.
 */
#include "survey/report/ActiveSummary.h"

#include <algorithm>
#include <set>

#include "base/UiText.h"
#include "survey/active/ActiveRun.h"
#include "survey/maps/ActiveMap.h"
#include "survey/report/NumberText.h"

namespace nimbrela::survey {

namespace {

// TCP throughput gets one decimal place, every other active kind two.
int decimalsOf(MapKind kind) { return kind == MapKind::TcpDown || kind == MapKind::TcpUp ? 1 : 2; }

}  // namespace

std::vector<std::string> activeSummaryLines(const Project& project, int64_t floorId) {
    std::vector<std::string> out;
    size_t tested = 0, failed = 0;
    std::set<std::string> servers;
    std::set<RttMethod> methods;
    for (const SurveyPoint& p : project.points) {
        if (p.floorId != floorId || p.active.empty()) continue;
        ++tested;
        // A point counts once as failed, however many of its tests failed.
        failed += std::any_of(p.active.begin(), p.active.end(), [](const ActiveResult& r) { return r.failed(); });
        for (const ActiveResult& r : p.active) {
            servers.insert(r.server);
            if (const auto* rt = std::get_if<RoundTrip>(&r.outcome)) methods.insert(rt->method);
        }
    }
    if (tested == 0) return out;
    std::string serverList;
    // The set keeps the servers sorted and each only once, joined by commas.
    for (const std::string& s : servers) serverList += (serverList.empty() ? "" : ", ") + s;
    out.push_back(withArgs(uiText("survey", "スループット: 測定点 %1、失敗した点 %2 (サーバ %3)"),
                           {std::to_string(tested), std::to_string(failed), serverList}));
    MapOptions options;
    const std::vector<const SurveyPoint*> points = mapPoints(project, floorId, {});
    for (MapKind kind : kActiveMapKinds) {
        options.kind = kind;
        std::vector<double> values;
        for (const PointValue& v : pointValues(project, points, options).values) values.push_back(v.value);
        if (values.empty()) continue;
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        // Median of the sorted values: for 3 values it is the middle one; for 10, 20, 30, 40 it is
        // the mean of 20 and 30, which is 25.
        const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
        const int d = decimalsOf(kind);
        std::string line = withArgs(uiText("survey", "%1: 中央値 %2 %3、最小 %4、最大 %5 (%6 点)"),
                                    {mapKindLabel(kind), decimalText(median, d), mapUnit(kind),
                                     decimalText(values.front(), d), decimalText(values.back(), d), std::to_string(n)});
        if (kind == MapKind::Latency && !methods.empty()) {
            // The latency line names ICMP only when every round trip used ICMP echo; any other
            // method, alone or mixed, is named as TCP connect time.
            line += methods.contains(RttMethod::IcmpEcho) && methods.size() == 1 ? uiText("survey", "、ICMP")
                                                                                  : uiText("survey", "、TCP接続の時間");
        }
        out.push_back(std::move(line));
    }
    return out;
}

std::vector<std::string> failedPointLines(const Project& project, int64_t floorId) {
    std::vector<std::string> out;
    for (const FailedPoint& f : failedPoints(project, floorId)) {
        for (const ActiveResult& r : f.failures) {
            out.push_back(withArgs(uiText("survey", "点 %1 (%2, %3 m): "),
                                   {std::to_string(f.pointId), decimalText(f.at.xM, 1), decimalText(f.at.yM, 1)}) +
                          resultText(r));
        }
    }
    return out;
}

}  // namespace nimbrela::survey
