#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/BssListDecoder.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"

// The demo's BSS list through the scan decoder and the element analysis: what
// the list shows must be what each simulated AP means to send.

namespace nimbrela {
namespace {

std::string uptimeOf(uint64_t tsfUs) {
    const uint64_t minutes = tsfUs / 60'000'000;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llu:%02llu:%02llu", static_cast<unsigned long long>(minutes / 1440),
                  static_cast<unsigned long long>(minutes / 60 % 24), static_cast<unsigned long long>(minutes % 60));
    return buf;
}

TEST(DemoDecode, TheListShowsWhatEveryApMeansToSend) {
    DemoService demo(4);
    WlanClient client(demo);
    ASSERT_FALSE(client.pickBestInterface().empty());
    for (int scan = 0; scan < 25; ++scan) {
        const std::vector<ApEntry> entries = decodeScan(client.readScan(), nullptr);
        const std::vector<demo::ApIntent> intents = demo.environment().intents();
        ASSERT_EQ(entries.size(), intents.size()) << "scan " << scan;
        int connected = 0;
        for (size_t i = 0; i < intents.size(); ++i) {
            const ApEntry& e = entries[i];
            const demo::ApIntent& x = intents[i];
            SCOPED_TRACE(x.bssid + " scan " + std::to_string(scan));
            EXPECT_EQ(e.bssid.text(), x.bssid);
            EXPECT_EQ(e.ssid, x.ssid);
            EXPECT_EQ(bandText(e.band), x.band);
            EXPECT_EQ(e.ch, x.ch);
            EXPECT_EQ(e.phy, x.phy);
            EXPECT_EQ(e.rssi, x.rssi);
            EXPECT_EQ(e.quality, x.quality);
            EXPECT_EQ(e.width, x.width);
            EXPECT_EQ(e.chSpan, x.chSpan);
            EXPECT_EQ(e.bssColor, x.bssColor);
            EXPECT_EQ(e.staCount, x.staCount);
            EXPECT_EQ(e.chUtil, x.chUtil);
            EXPECT_EQ(e.sec, x.sec);
            EXPECT_EQ(e.maxRate, x.maxRate);
            EXPECT_EQ(e.beacon, x.beacon);
            EXPECT_EQ(e.country, x.country);
            EXPECT_EQ(e.eirp, x.eirp);
            EXPECT_EQ(e.roam, x.roam);
            EXPECT_EQ(e.meshId, x.meshId);
            EXPECT_EQ(e.uptime, uptimeOf(x.tsfUs));
            if (e.connected) {
                ++connected;
                const auto& set = demo::DemoConnection::roamingSet();
                EXPECT_TRUE(std::any_of(set.begin(), set.end(), [&](const layout::Mac& m) {
                    return MacAddress(m) == e.bssid;
                }));
            }
        }
        EXPECT_LE(connected, 1);
        EXPECT_TRUE(client.requestScan());
    }
}

}  // namespace
}  // namespace nimbrela
