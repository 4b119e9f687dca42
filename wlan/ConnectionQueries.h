#pragma once

// Snapshots of the selected adapter's link: the current connection (which AP,
// how good, how fast) and its cumulative unicast frame counters. Each query
// resolves the interface through the client, so it follows the adapter chosen
// in the scan window, in a session that ends before it returns. Failures give
// the empty records below; nothing is reported.

#include <cstdint>
#include <string>

#include "wlan/WlanClient.h"

namespace nimbrela {

struct ConnInfo {
    bool connected = false;  // interface state "connected"
    std::string bssid;       // "00:1D:73:0A:BB:C4"; empty when the query failed
    int32_t quality = 0;     // signal quality, 0..100
    int32_t rssi = 0;        // estimated from the quality, dBm
    double rxRate = 0.0;     // Mbit/s
    double txRate = 0.0;     // Mbit/s
};

struct LinkStats {
    bool valid = false;     // the statistics query succeeded
    double txFrames = 0.0;  // unicast frames sent
    double rxFrames = 0.0;  // unicast frames received
    double decryptFails = 0.0;
    double replays = 0.0;  // unicast TKIP replays
};

ConnInfo queryConnection(WlanClient& client);
LinkStats queryStatistics(WlanClient& client);

// quality / 2 - 100 to the nearest integer, halves to even (99 gives -50, 1 gives -100).
int32_t rssiFromQuality(int32_t quality);

}  // namespace nimbrela
