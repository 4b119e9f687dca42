#pragma once

// Small samples the detail window tests show: group members, heard APs, the
// report time and an adapter.

#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/WindowPeers.h"
#include "support/ApFields.h"
#include "support/WallTimeAt.h"
#include "views/AdapterText.h"
#include "wlan/ApEntry.h"

namespace nimbrela {

// n members of one group, SSID0…, on channel 36.
inline std::vector<GroupMember> members(size_t n) {
    std::vector<GroupMember> v;
    for (size_t i = 0; i < n; ++i)
        v.push_back({"SSID" + std::to_string(i), "02:00:00:00:00:" + std::to_string(10 + i), 36, -50, "WPA2-PSK(AES)"});
    return v;
}

// One heard AP as the scan window's table holds it, BSSID 02:00:00:00:00:<last>.
inline ApEntry heard(std::string ssid, uint8_t last, Band band, int32_t ch, int32_t rssi) {
    ApEntry e;
    e.ssid = std::move(ssid);
    e.bssid = MacAddress(0x02, 0, 0, 0, 0, last);
    e.band = band;
    e.channel = ch;
    e.rssiDbm = rssi;
    e.phy = "11ax";
    testing::setWpa2Psk(e);
    return e;
}

// The time the reports here are stamped with.
inline const FakeClock kReportClock{wallTimeAt(2026, 1, 9, 23, 5, 1)};

inline AdapterInfo demoAdapter() {
    AdapterInfo a;
    a.found = true;
    a.description = "wlan0 (iwlwifi)";
    a.guidText = "{1a2b3c4d-5e6f-7a8b-0123-456789abcdef}";
    a.stateText = "接続中";
    a.channel = 0;
    a.radioText = "ソフト:ON ハード:ON";
    a.pairsText = "Open/None, WPA2-PSK/CCMP(AES)";
    return a;
}

}  // namespace nimbrela
