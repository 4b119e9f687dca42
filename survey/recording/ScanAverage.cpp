/*
 * Turns decoded scan entries into per-BSS readings. bssInfoOf reduces an entry to the identity a
 * project stores, averageScans merges the scans of one point by that identity, and applyNoiseFloor
 * then marks the readings on the noise figure's band. heardNow supplies the entries from the
 * adapter.
 */
#include "survey/recording/ScanAverage.h"

#include <algorithm>
#include <cmath>

#include "analysis/ApEntryText.h"
#include "analysis/BssListDecoder.h"

namespace nimbrela::survey {

BssInfo bssInfoOf(const ApEntry& e) {
    return {e.bssid, std::string(ssidText(e)), e.band, e.channel, e.widthMhz, securityText(e), e.phy, e.maxRateMbps};
}

std::vector<ApEntry> heardNow(WlanClient& client) { return decodeScan(client.readScan(), nullptr); }

std::vector<HeardBss> averageScans(const std::vector<std::vector<ApEntry>>& scans) {
    struct Sum {
        HeardBss heard;
        int64_t rssiSum = 0;
        int count = 0;
    };
    std::vector<Sum> sums;
    for (const auto& scan : scans) {
        for (const ApEntry& e : scan) {
            if (!e.rssiDbm) continue;  // heard without a reading: nothing to record
            BssInfo info = bssInfoOf(e);
            // A BSS is matched on its whole BssInfo, so the same BSSID on another channel, width
            // or rate counts as another BSS; the search is linear per entry.
            auto it = std::find_if(sums.begin(), sums.end(), [&](const Sum& s) { return s.heard.bss == info; });
            if (it == sums.end()) {
                sums.push_back({});
                it = sums.end() - 1;
                it->heard.bss = std::move(info);
            }
            it->rssiSum += *e.rssiDbm;
            ++it->count;
            // The latest report of the load counts.
            it->heard.staCount = e.stationCount;
            it->heard.chUtil = e.channelUtilisationPercent;
        }
    }
    std::vector<HeardBss> out;
    out.reserve(sums.size());
    for (Sum& s : sums) {
        // Rounds the mean to the nearest dBm, halves away from zero: readings of -60 and -63 sum
        // to -123, giving -61.5 and then -62.
        s.heard.rssiDbm = static_cast<int32_t>(std::lround(static_cast<double>(s.rssiSum) / s.count));
        out.push_back(std::move(s.heard));
    }
    // Stable, so BSSes with equal RSSI keep the order in which they were first heard.
    std::stable_sort(out.begin(), out.end(),
                     [](const HeardBss& a, const HeardBss& b) { return a.rssiDbm > b.rssiDbm; });
    return out;
}

void applyNoiseFloor(std::vector<HeardBss>& heard, const std::optional<NoiseFloor>& noise) {
    if (!noise) return;
    // The figure's frequency is scaled by 1000 for bandAndChannel; a frequency it cannot place
    // gives Unknown, and then no reading gets the figure.
    const Band band = bandAndChannel(noise->freqMhz * 1000).band;
    for (HeardBss& h : heard)
        if (h.bss.band == band && band != Band::Unknown) h.noiseDbm = noise->dbm;
}

}  // namespace nimbrela::survey
