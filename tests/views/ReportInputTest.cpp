#include <gtest/gtest.h>

#include "analysis/Diagnosis.h"
#include "views/ReportInput.h"

namespace nimbrela {
namespace {

ApEntry entry(std::string ssid, std::string band, int32_t ch, int32_t rssi) {
    ApEntry e;
    e.ssid = std::move(ssid);
    e.bssid = "02:00:00:00:00:" + std::to_string(10 + ch);
    e.band = std::move(band);
    e.ch = ch;
    e.rssi = rssi;
    e.phy = "11ax";
    e.sec = "WPA2-PSK(AES)";
    e.ieCap = "HE";
    return e;
}

TEST(ReportInput, BandCodesFlagsAndOffPlanCount) {
    std::vector<ApEntry> table = {entry("a", "2.4G", 1, -50), entry("b", "2.4G", 3, -80),
                                  entry("c", "5G", 36, -60),  entry("d", "6G", 5, -60),
                                  entry("e", "?", 0, -60),    entry("f", "2.4G", 14, -60)};
    const ReportInput in = reportInputOf(table);
    ASSERT_EQ(in.aps.size(), table.size());
    const int32_t codes[] = {0, 0, 1, 2, 1, 0};
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(in.aps[i].band, codes[i]) << i;
        EXPECT_EQ(in.aps[i].ssid, table[i].ssid);
        EXPECT_EQ(in.aps[i].ieCap, "HE");
    }
    EXPECT_EQ(in.aps[1].flags, static_cast<uint32_t>(diag::kWeakSignal));
    EXPECT_EQ(in.aps[0].flags, 0u);
    EXPECT_EQ(in.bad24, 2);  // channels 3 and 14
}

}  // namespace
}  // namespace nimbrela
