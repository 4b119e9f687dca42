/*
 * Estimates where each heard AP stands on the plan, as a power-weighted centre of the survey
 * points that heard it most strongly. Readings are grouped by BSSID. The strongest few of each
 * group are weighted by their power relative to the best one and averaged. The best RSSI is kept
 * with the position.
 */
#include "survey/ApLocator.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace nimbrela::survey {

std::vector<EstimatedAp> estimateApPositions(const Project& project, const std::vector<const SurveyPoint*>& points,
                                             size_t strongestPoints) {
    struct Heard {
        int32_t rssi;
        PlanPoint at;
    };
    // A BSS heard on two channels is still one AP.
    std::map<std::string, std::vector<Heard>> byBssid;
    // The first SSID seen for a BSSID stays; emplace leaves it in place when a later reading names
    // another.
    std::map<std::string, std::string> ssidOf;
    for (const SurveyPoint* p : points) {
        for (const Reading& r : p->readings) {
            const BssInfo& b = project.bsses[r.bss];
            byBssid[b.bssid].push_back({r.rssiDbm, p->at});
            ssidOf.emplace(b.bssid, b.ssid);
        }
    }
    std::vector<EstimatedAp> out;
    for (auto& [bssid, heard] : byBssid) {
        // For example, with strongestPoints 3 and readings of -50, -53 and -60 dBm, the weights
        // are 1, about 0.5 and 0.1. The estimate therefore lies close to the two strongest points.
        const size_t used = std::min(strongestPoints, heard.size());
        std::partial_sort(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(used), heard.end(),
                          [](const Heard& a, const Heard& b) { return a.rssi > b.rssi; });
        const int32_t best = heard.front().rssi;
        double wx = 0, wy = 0, weights = 0;
        for (size_t i = 0; i < used; ++i) {
            // Power relative to the strongest point: 3 dB less weighs half.
            const double w = std::pow(10.0, (heard[i].rssi - best) / 10.0);
            wx += w * heard[i].at.xM;
            wy += w * heard[i].at.yM;
            weights += w;
        }
        // Results come out in BSSID order, the order of the map.
        out.push_back({bssid, ssidOf[bssid], {wx / weights, wy / weights}, best});
    }
    return out;
}

}  // namespace nimbrela::survey
