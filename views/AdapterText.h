#pragma once

// The text of the adapter information window.

#include <cstdint>
#include <functional>
#include <string>

#include "wlan/AdapterQueries.h"

namespace nimbrela {

// What the adapter text shows of the current connection.
struct AdapterConnection {
    bool connected = false;
    std::string bssid;
    int32_t quality = 0;  // %
    int32_t rssi = 0;     // dBm, estimated from the quality
    double rxRate = 0;    // Mbit/s
    double txRate = 0;    // Mbit/s
};

// Builds the report. `readConnection` is asked only when an adapter was found.
// Every line ends in CR LF, except in the two-line text for a missing adapter.
std::string adapterText(const AdapterInfo& info, const std::function<AdapterConnection()>& readConnection);

}  // namespace nimbrela
