// The IE builder and the decoder check each other: APs are described by what
// they mean to announce, built into IE bytes, served as a BSS list and read
// back through the scan decoder.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/ApEntryText.h"
#include "analysis/BssListDecoder.h"
#include "analysis/Vendors.h"
#include "wlan/service/IeBuilder.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace ieb;

// One AP as the test means it: the frequency, capability bits and built IEs go into the scan
// entry, and every field after ies is what the decoded ApEntry or its text helpers must give back.
// The table uses -1 for a figure that is not announced (station count and utilisation without a
// BSS Load element, a disabled colour), 0 for colour and EIRP when no HE operation or country
// element is sent, "" for absent strings and "-" for no roaming letters.
struct Meant {
    const char* name;
    uint32_t khz;
    uint16_t capability;
    IeBuilder ies;
    // What the list should show.
    int32_t width;
    const char* span;
    int32_t colour;
    const char* sec;
    int32_t staCount;
    int32_t chUtil;
    const char* country;
    int32_t eirp;
    const char* roam;
    const char* meshId;
    int32_t maxRate;
    const char* ieCap;
};

// HE operation parameters carrying only a BSS colour; with disabled set, the case built from them
// expects colour -1 instead of the number passed.
HeOperationParams colour(uint8_t c, bool disabled = false) {
    HeOperationParams op;
    op.bssColor = c;
    op.colorDisabled = disabled;
    return op;
}

// Adds 6 GHz operation info on top of colour(c), with the two middle fields left at 0; the cases
// built this way expect spans lying evenly around the given primary channel, 37 ± 14 at 160 MHz
// and 17 ± 6 at 80 MHz.
HeOperationParams sixGhz(uint8_t c, uint8_t primary, uint8_t width) {
    HeOperationParams op = colour(c);
    op.sixGhz = HeOperationParams::SixGhz{primary, width, 0, 0, 6};
    return op;
}

// Worked figures in the table: BSS Load utilisation 128 of 255 reads 50 % and 153 reads 60 %;
// primary 6 with the secondary above reads 6(P)+10; VHT centre 42 at 80 MHz spans 36~48; centre
// segments 106 and 114 give 160 MHz over 100~128. The only case that sends RM enabled
// capabilities, the BSS transition bit and a mobility domain expects roam text kvr. The Tkip case
// shows a negative country power of -20 coming back unchanged as EIRP.
std::vector<Meant> meantAps() {
    // The ESS and Privacy bits of the 802.11 capability field; Privacy with no RSN or WPA element
    // is what the Wep case reads as WEP.
    constexpr uint16_t kEss = 0x0001;
    constexpr uint16_t kPrivacy = 0x0010;
    return {
        {"Ht20Open", 2412000, kEss,
         IeBuilder()
             .ssid("lobby")
             .dsParameter(1)
             .htCapabilities(ht::kSgi20, {0xFF})
             .htOperation(1, ht::kNoSecondary, false),
         20, "1", 0, "Open", -1, -1, "", 0, "-", "", 72, "HT 1SS SGI20"},
        {"Ht40Psk", 2437000, kEss | kPrivacy,
         IeBuilder()
             .ssid("home")
             .country("JP", 1, 13, 20)
             .bssLoad(12, 128)
             .htCapabilities(ht::kWidth40 | ht::kSgi20 | ht::kSgi40, {0xFF, 0xFF})
             .htOperation(6, ht::kSecondaryAbove, true)
             .rsn(RsnParams::psk())
             .wmm(),
         40, "6(P)+10", 0, "WPA2-PSK(AES)", 12, 50, "JP", 20, "-", "", 300, "HT 2SS 40MHz対応 SGI20/SGI40 | WMM"},
        {"Vht80EnterpriseFt", 5180000, kEss | kPrivacy,
         IeBuilder()
             .ssid("office")
             .country("DE", 36, 4, 23)
             .bssLoad(31, 153)
             .rmEnabledCapabilities()
             .htCapabilities(ht::kWidth40, {0xFF, 0xFF, 0xFF})
             .htOperation(36, ht::kSecondaryAbove, true)
             .rsn(RsnParams::enterpriseFt())
             .mobilityDomain(0x1234)
             .extendedCapabilities(true, false, false)
             .vhtCapabilities(vht::kSuBeamformer | vht::kMuBeamformer, 3)
             .vhtOperation(vht::kOpWidth80Plus, 42, 0),
         80, "36~48 P36", 0, "WPA2-802.1X(AES)", 31, 60, "DE", 23, "kvr", "", 1299,
         "HT 3SS 40MHz対応 | 拡張[BSS遷移(11v)] | VHT 80MHz 3SS SU-BF送 MU-BF"},
        {"Vht160Sae", 5500000, kEss | kPrivacy,
         IeBuilder()
             .ssid("lab")
             .htCapabilities(ht::kWidth40, {0xFF, 0xFF})
             .htOperation(100, ht::kSecondaryAbove, true)
             .rsn(RsnParams::sae())
             .vhtCapabilities(vht::kWidth160, 2)
             .vhtOperation(vht::kOpWidth80Plus, 106, 114),
         160, "100~128 P100", 0, "WPA3-SAE(AES)", -1, -1, "", 0, "-", "", 1734, "HT 2SS 40MHz対応 | VHT 160MHz 2SS"},
        {"He80TransitionListsPskFirst", 5745000, kEss | kPrivacy,
         IeBuilder()
             .ssid("cafe")
             .htCapabilities(ht::kWidth40, {0xFF, 0xFF})
             .htOperation(149, ht::kSecondaryAbove, true)
             .rsn(RsnParams::saeTransition())
             .extendedCapabilities(false, true, true)
             .vhtCapabilities(0, 2)
             .vhtOperation(vht::kOpWidth80Plus, 155, 0)
             .heCapabilities(he::kWidth40And80, 2)
             .heOperation(colour(5)),
         80, "149~161 P149", 5, "WPA2-PSK(AES)", -1, -1, "", 0, "-", "", 600,
         "HT 2SS 40MHz対応 | 拡張[TWT要求, TWT応答] | VHT 80MHz 2SS | HE(11ax) | BSS Color 5"},
        {"SixGhz160OweColourOff", 6135000, kEss | kPrivacy,
         IeBuilder()
             .ssid("six")
             .rsn(RsnParams::owe())
             .heCapabilities(he::kWidth40And80 | he::kWidth160, 2)
             .heOperation([] {
                 // An immediately called lambda, so the colour-disabled flag can be set on the 6
                 // GHz parameters inside the builder chain.
                 HeOperationParams op = sixGhz(9, 37, he::k6gWidth160);
                 op.colorDisabled = true;
                 return op;
             }())
             .he6GhzBandCapabilities(),
         160, "23~51 P37", -1, "WPA3-OWE(AES)", -1, -1, "", 0, "-", "", 1201, "HE(11ax) 160MHz | BSS Color無効"},
        {"SixGhz80", 6035000, kEss | kPrivacy,
         IeBuilder()
             .ssid("six80")
             .rsn(RsnParams::sae())
             .heCapabilities(he::kWidth40And80, 1)
             .heOperation(sixGhz(12, 17, he::k6gWidth80))
             .he6GhzBandCapabilities(),
         80, "11~23 P17", 12, "WPA3-SAE(AES)", -1, -1, "", 0, "-", "", 600, "HE(11ax) | BSS Color 12"},
        {"Mesh", 5200000, kEss | kPrivacy,
         IeBuilder()
             .ssid("m")
             .meshId("mesh-net")
             .htCapabilities(0, {0xFF})
             .htOperation(40, ht::kNoSecondary, false)
             .rsn(RsnParams::sae()),
         20, "40", 0, "WPA3-SAE(AES)", -1, -1, "", 0, "-", "mesh-net", 72, "HT 1SS"},
        {"MeshShiftJis", 5220000, kEss, IeBuilder().ssid("m2").meshId("\x83\x81\x83\x62\x83\x56\x83\x85"), 20, "44", 0,
         "Open", -1, -1, "", 0, "-", "メッシュ", 0, ""},
        {"Wep", 2462000, kEss | kPrivacy, IeBuilder().ssid("old").dsParameter(11), 20, "11", 0, "WEP", -1, -1, "", 0,
         "-", "", 0, ""},
        {"WpaVendor", 2462000, kEss | kPrivacy, IeBuilder().ssid("wpa").wpaVendor(RsnParams::tkipPsk()).wps("ap"), 20,
         "11", 0, "WPA", -1, -1, "", 0, "-", "", 0, "WPS"},
        {"Tkip", 2427000, kEss | kPrivacy,
         IeBuilder().ssid("tkip").country("US", 1, 11, -20).rsn(RsnParams::tkipPsk()).htCapabilities(0, {0xFF}), 20,
         "4", 0, "WPA2-PSK(TKIP)", -1, -1, "US", -20, "-", "", 72, "HT 1SS"},
        {"MultiLink", 5180000, kEss | kPrivacy,
         IeBuilder()
             .ssid("be")
             .htCapabilities(ht::kWidth40, {0xFF, 0xFF})
             .htOperation(36, ht::kSecondaryAbove, true)
             .rsn(RsnParams::sae())
             .vhtCapabilities(vht::kWidth160, 2)
             .vhtOperation(vht::kOpWidth80Plus, 42, 50)
             .heCapabilities(he::kWidth40And80 | he::kWidth160, 2)
             .heOperation(colour(33))
             .ehtOperation(3, 42, 50)
             .multiLink({0x02, 0x11, 0x22, 0x33, 0x44, 0x55}),
         160, "36~64 P36", 33, "WPA3-SAE(AES)", -1, -1, "", 0, "-", "", 1201,
         "HT 2SS 40MHz対応 | VHT 160MHz 2SS | HE(11ax) 160MHz | BSS Color 33 | MLD(Wi-Fi7)"},
    };
}

TEST(RoundTrip, BuiltApsReadBackAsMeant) {
    const std::vector<Meant> aps = meantAps();
    std::vector<layout::BssFields> entries;
    // The SSID is the case name, so a mismatch points at its case. The BSSID's last byte is the
    // index, so entries differ while all share the 00:1D:73 prefix that the vendor check relies
    // on.
    for (size_t i = 0; i < aps.size(); ++i) {
        layout::BssFields f;
        const std::string name = aps[i].name;
        f.ssid.assign(name.begin(), name.end());
        f.bssid = {0x00, 0x1D, 0x73, 0x00, 0x00, static_cast<uint8_t>(i)};
        // Every entry claims the HE PHY and -50 dBm, so the cases differ only in frequency,
        // capability and IEs.
        f.phyType = layout::kPhyHe;
        f.rssiDbm = -50;
        f.centerFrequencyKhz = aps[i].khz;
        f.capability = aps[i].capability;
        // 100 TU at 1.024 ms each is 102.4 ms; the check below expects 102.
        f.beaconPeriodTu = 100;
        // 93,784 s is 1 day, 2 h, 3 min and 4 s; the uptime text checked below is "1:02:03".
        f.timestampUs = 93'784'000'000ull;
        f.ies = aps[i].ies.bytes();
        entries.push_back(f);
    }
    const VendorTable vendors = VendorTable::builtIn();
    // The encoded list goes through the same decoder as a scan result. The built-in vendor table
    // makes the vendor answer independent of files on the machine.
    const std::vector<ApEntry> list = decodeScan(ScanBytes{layout::encodeBssList(entries), {}}, &vendors);
    // ASSERT rather than EXPECT: the loop below indexes list by position, which assumes the
    // decoder keeps both count and order.
    ASSERT_EQ(list.size(), aps.size());

    for (size_t i = 0; i < aps.size(); ++i) {
        const Meant& m = aps[i];
        const ApEntry& r = list[i];
        SCOPED_TRACE(m.name);
        EXPECT_EQ(r.ssid, m.name);
        // Every BSSID shares one prefix, so every entry expects the same built-in name.
        EXPECT_EQ(r.vendor, "Buffalo");
        EXPECT_EQ(r.widthMhz, m.width);
        EXPECT_EQ(channelSpanText(r), m.span);
        EXPECT_EQ(r.bssColor, m.colour);
        EXPECT_EQ(securityText(r), m.sec);
        EXPECT_EQ(r.stationCount, m.staCount);
        EXPECT_EQ(r.channelUtilisationPercent, m.chUtil);
        EXPECT_EQ(r.country, m.country);
        EXPECT_EQ(r.eirpDbm, m.eirp);
        EXPECT_EQ(roamText(r), m.roam);
        EXPECT_EQ(r.meshId, m.meshId);
        EXPECT_EQ(r.maxRateMbps, m.maxRate);
        EXPECT_EQ(r.ieCap, m.ieCap);
        EXPECT_EQ(r.beaconIntervalMs, 102);
        EXPECT_EQ(uptimeText(r), "1:02:03");
        EXPECT_EQ(r.capabilityInfo, m.capability);
    }
}

}  // namespace
}  // namespace nimbrela
