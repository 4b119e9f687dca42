/*
 * Estimates link rates. maxRate takes the highest capability an entry announces, EHT before HE
 * before VHT before HT, and reads a fixed table for the width. estimateSpeed instead caps the MCS
 * by the PHY name, finds the highest MCS the RSSI allows, and scales a per-stream 20 MHz rate by
 * width and stream count.
 */
#include "analysis/Speed.h"

#include <cmath>

namespace nimbrela {

namespace {

int32_t heRate(int32_t width) {
    switch (width) {
    case 40: return 287;
    case 80: return 600;
    case 160: return 1201;
    default: return 143;
    }
}

// Two streams of EHT MCS 13 (4096-QAM) with the 0.8 µs guard interval.
int32_t ehtRate(int32_t width) {
    switch (width) {
    case 40: return 688;
    case 80: return 1441;
    case 160: return 2882;
    case 320: return 5765;
    default: return 344;
    }
}

int32_t vhtRatePerStream(int32_t width) {
    switch (width) {
    case 40: return 200;
    case 80: return 433;
    case 160: return 867;
    default: return 87;
    }
}

int32_t vhtRate(const VhtCapabilities& caps, int32_t width) {
    int32_t streams = vhtStreams(caps.rxMcsMap);
    // vhtStreams gives 0 when every field is 3; one stream is assumed then, so vhtRate is never 0.
    if (streams < 1) streams = 1;
    return streams * vhtRatePerStream(width);
}

int32_t htRate(const HtCapabilities& caps, int32_t width) {
    int32_t streams = 1;
    // The stream count follows the highest non-zero Rx MCS byte: {0xFF, 0xFF, 0, 0} at width 40
    // gives 2 × 150 = 300.
    if (caps.rxMcs[3] != 0) streams = 4;
    else if (caps.rxMcs[2] != 0) streams = 3;
    else if (caps.rxMcs[1] != 0) streams = 2;
    return streams * (width < 40 ? 72 : 150);
}

int32_t legacyRate(int32_t rssi) {
    if (rssi >= -65) return 54;
    if (rssi >= -72) return 36;
    if (rssi >= -80) return 18;
    if (rssi >= -88) return 6;
    return 0;
}

// Highest MCS the signal carries, -1 when it carries none.
int32_t mcsForRssi(int32_t rssi) {
    static constexpr int32_t kThresholds[14] = {-90, -86, -83, -80, -77, -74, -71, -68, -65, -62, -59, -56, -53, -50};
    // Scanning from MCS 13 down returns the first threshold met: -70 passes -71 at index 6 and
    // gives MCS 6, and anything below -90 gives -1.
    for (int32_t mcs = 13; mcs >= 0; --mcs) {
        if (rssi >= kThresholds[mcs]) return mcs;
    }
    return -1;
}

double widthFactor(int32_t widthMhz) {
    switch (widthMhz) {
    case 40: return 2.008;
    case 80: return 4.187;
    case 160: return 8.375;
    case 320: return 16.75;
    default: return 1.0;
    }
}

}  // namespace

int32_t maxRate(const EntryElements& elements, int32_t width) {
    if (elements.ehtCapabilities) return ehtRate(width);
    if (elements.heCapabilities) return heRate(width);
    const int32_t vht = elements.vhtCapabilities ? vhtRate(*elements.vhtCapabilities, width) : 0;
    if (vht > 0) return vht;
    return elements.htCapabilities ? htRate(*elements.htCapabilities, width) : 0;
}

int32_t estimateSpeed(int32_t rssi, int32_t width, std::string_view phy, int32_t nss) {
    if (rssi == 0) return 0;
    int32_t maxMcs;
    // 11be (EHT) adds MCS 12 and 13 (4096-QAM) to the HE rates.
    if (phy.find("be") != std::string_view::npos) {
        maxMcs = 13;
    } else if (phy.find("ax") != std::string_view::npos) {
        maxMcs = 11;
    } else if (phy.find("ac") != std::string_view::npos) {
        maxMcs = 9;
    } else if (phy.find('n') != std::string_view::npos) {
        maxMcs = 7;
    } else {
        return legacyRate(rssi);
    }
    const int32_t signalMcs = mcsForRssi(rssi);
    if (signalMcs < 0) return 0;
    // With RSSI -60, width 80, "ax" and 2 streams: the signal allows MCS 9 under the cap of 11, so
    // 4.187 × 114.7 × 2 = 960.5, which gives 960.
    const int32_t mcs = signalMcs < maxMcs ? signalMcs : maxMcs;

    static constexpr double kRatePerStream20[14] = {8.6,  17.2,  25.8,  34.4,  51.6,  68.8,  77.4,
                                                    86.0, 103.2, 114.7, 129.0, 143.4, 154.9, 172.1};
    const int32_t streams = nss < 1 ? 1 : (nss > 4 ? 4 : nss);
    // Nearest integer, halves to even (the default rounding mode).
    return static_cast<int32_t>(std::nearbyint(widthFactor(width) * kRatePerStream20[mcs] * streams));
}

}  // namespace nimbrela
