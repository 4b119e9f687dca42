#pragma once

// Snapshots of the selected adapter's link: the current connection (which AP,
// how good, how fast) and its cumulative unicast frame counters. Each query
// resolves the interface through the client, so it follows the adapter chosen
// in the scan window, in a session that ends before it returns. Failures give
// the empty records below; nothing is reported.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wlan/ChannelSurvey.h"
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

// Each optional counter is nullopt when the source does not count it (the
// kernel keeps no replay or decryption counts for a station, for example).
struct LinkStats {
    bool valid = false;                  // the statistics query succeeded
    double txFrames = 0.0;               // unicast frames sent
    double rxFrames = 0.0;               // unicast frames received
    std::optional<double> txRetries;     // retransmissions of sent frames
    std::optional<double> txFailed;      // sent frames that failed after all retries
    std::optional<double> tkipReplays;   // unicast TKIP replays
    std::optional<double> decryptFails;  // unicast frames that failed to decrypt
};

// The adapter's noise figure on the channel it uses (nl80211 survey data).
struct NoiseFloor {
    int32_t dbm = 0;
    uint32_t freqMhz = 0;  // the channel it was measured on
    bool operator==(const NoiseFloor&) const = default;
};

ConnInfo queryConnection(WlanClient& client);
LinkStats queryStatistics(WlanClient& client);
// nullopt when the source has no noise figure (a capture, a driver without survey data, no channel in use).
std::optional<NoiseFloor> queryNoiseFloor(WlanClient& client);

// Every channel's survey data; nullopt when the source has none (a capture,
// a driver without survey data) or its answer is malformed.
std::optional<std::vector<ChannelSurvey>> queryChannelSurvey(WlanClient& client);

// quality / 2 - 100 to the nearest integer, halves to even (99 gives -50, 1 gives -100).
int32_t rssiFromQuality(int32_t quality);

}  // namespace nimbrela
