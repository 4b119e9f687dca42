/*
 * Checks that reportInputOf copies each scanned ApEntry into the report's AP form one to one,
 * keeping order, band, BSSID text, SSID and capability string. It also checks that a diagnosis
 * flag is set on a weak entry and that 2.4 GHz entries on channels outside 1, 6 and 11 are
 * counted.
 */
#include <gtest/gtest.h>

#include "analysis/Diagnosis.h"
#include "support/ApFields.h"
#include "views/ReportInput.h"

namespace nimbrela {
namespace {

ApEntry entry(std::string ssid, Band band, int32_t ch, int32_t rssi) {
    ApEntry e;
    e.ssid = std::move(ssid);
    // The channel doubles as the last BSSID byte, so each entry gets a distinct address.
    e.bssid = MacAddress{0x02, 0, 0, 0, 0, static_cast<uint8_t>(ch)};
    e.band = band;
    e.channel = ch;
    e.rssiDbm = rssi;
    e.phy = "11ax";
    testing::setWpa2Psk(e);
    e.ieCap = "HE";
    return e;
}

TEST(ReportInput, BandsFlagsAndOffPlanCount) {
    std::vector<ApEntry> table = {entry("a", Band::Ghz2_4, 1, -50),  entry("b", Band::Ghz2_4, 3, -80),
                                  entry("c", Band::Ghz5, 36, -60),   entry("d", Band::Ghz6, 5, -60),
                                  entry("e", Band::Unknown, 0, -60), entry("f", Band::Ghz2_4, 14, -60)};
    const ReportInput in = reportInputOf(table);
    ASSERT_EQ(in.aps.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(in.aps[i].band, table[i].band) << i;
        EXPECT_EQ(in.aps[i].bssid, table[i].bssid.text()) << i;
        EXPECT_EQ(in.aps[i].ssid, table[i].ssid);
        EXPECT_EQ(in.aps[i].ieCap, "HE");
    }
    EXPECT_EQ(in.aps[1].flags, static_cast<uint32_t>(diag::kWeakSignal));
    EXPECT_EQ(in.aps[0].flags, 0u);
    // Only 2.4 GHz entries count toward this total; channel 5 on 6 GHz and channel 0 of the
    // unknown band are not counted.
    EXPECT_EQ(in.bad24, 2);  // channels 3 and 14
}

}  // namespace
}  // namespace nimbrela
