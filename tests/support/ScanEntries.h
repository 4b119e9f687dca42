#pragma once

// Scan entries as the tests of list orders write them, and the order read back.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/TypedValues.h"
#include "wlan/ApEntry.h"

namespace nimbrela::testing {

// An AP with the fields an order looks at: name, signal, channel, address and width.
inline ApEntry scanEntry(std::string ssid, int32_t rssi, int32_t ch, std::string_view bssid, int32_t width = 0) {
    ApEntry e;
    e.ssid = std::move(ssid);
    e.rssiDbm = rssi;
    e.channel = ch;
    e.bssid = mac(bssid);
    e.widthMhz = width;
    return e;
}

// The names in list order.
inline std::vector<std::string> ssidsOf(const std::vector<ApEntry>& entries) {
    std::vector<std::string> out;
    for (const ApEntry& e : entries) out.push_back(e.ssid);
    return out;
}

}  // namespace nimbrela::testing
