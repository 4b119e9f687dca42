/*
 * Estimates where access points stand from the survey points that heard them, and collapses
 * estimates that belong to one device. estimateApPositions groups readings by BSSID across
 * channels, keeps the strongest few points of each, and takes their centroid weighted by power
 * relative to the strongest. onePerDevice ranks the estimates by strongest signal and keeps the
 * first of each group that sameDevice pairs together.
 */
#include "survey/maps/ApLocator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "survey/maps/Spectrum.h"

namespace nimbrela::survey {

std::vector<EstimatedAp> estimateApPositions(const Project& project, const std::vector<const SurveyPoint*>& points,
                                             size_t strongestPoints) {
    struct Heard {
        int32_t rssi;
        PlanPoint at;
    };
    // A BSS heard on two channels is still one AP.
    std::map<MacAddress, std::vector<Heard>> byBssid;
    std::map<MacAddress, std::string> ssidOf;
    for (const SurveyPoint* p : points) {
        for (const Reading& r : p->readings) {
            const BssInfo& b = project.bsses[r.bss];
            byBssid[b.bssid].push_back({r.rssiDbm, p->at});
            // emplace keeps the first SSID met, so a later different SSID for the same BSSID is
            // ignored.
            ssidOf.emplace(b.bssid, b.ssid);
        }
    }
    std::vector<EstimatedAp> out;
    for (auto& [bssid, heard] : byBssid) {
        const size_t used = std::min(strongestPoints, heard.size());
        // Only the first `used` entries come out sorted strongest first, and those are all the
        // loop reads. The rest stay unordered.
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
        // The output follows the map, so it is in ascending BSSID order.
        out.push_back({bssid, ssidOf[bssid], {wx / weights, wy / weights}, best});
    }
    return out;
}

std::vector<EstimatedAp> onePerDevice(std::vector<EstimatedAp> aps) {
    // A stable sort keeps the input order among equal strengths, so ties are settled by position.
    std::stable_sort(aps.begin(), aps.end(),
                     [](const EstimatedAp& a, const EstimatedAp& b) { return a.strongestDbm > b.strongestDbm; });
    std::vector<EstimatedAp> out;
    for (EstimatedAp& ap : aps) {
        // Each estimate is checked against every one kept so far. The kept one of a device is its
        // strongest.
        const bool known =
            std::any_of(out.begin(), out.end(), [&](const EstimatedAp& o) { return sameDevice(o.bssid, ap.bssid); });
        if (!known) out.push_back(std::move(ap));
    }
    return out;
}

}  // namespace nimbrela::survey
