// The capability summary: one item per element, in element order, joined by " | ".
#include <gtest/gtest.h>

#include "analysis/EntryElements.h"
#include "tests/analysis/EntryBytes.h"

namespace nimbrela {
namespace {

using namespace testing;

// HT Capabilities of full length: capability byte 0, then the four Rx MCS bytes at body 3..6.
IeBytes htCaps(uint8_t cap0, IeBytes mcs) {
    // The body must be exactly 26 bytes, since a shorter or a longer one gives no HT item. In the
    // capability byte, bit 1 adds "40MHz対応", bit 5 adds SGI20 and bit 6 adds SGI40, so 0x62 sets
    // all three.
    IeBytes body(26, 0);
    body[0] = cap0;
    // The stream count is the position of the highest non-zero byte among the four Rx MCS bytes,
    // counted from one, and 1SS when all are zero; {0, 0, 0xFF, 0} gives 3SS.
    for (size_t i = 0; i < mcs.size(); ++i) body[3 + i] = mcs[i];
    return element(45, body);
}
// VHT Capabilities: 32-bit info, Rx MCS map, Rx rate, Tx MCS map, Tx rate (12 bytes).
IeBytes vhtCaps(uint32_t info, uint16_t rxMap) {
    // Only a 12-byte body gives an item. Info bits 2–3 pick the width: 0 shows 80MHz, 1 shows
    // 160MHz, 2 shows 160/80+80MHz and 3 shows none. Streams are the highest 2-bit Rx map field
    // not equal to 3: in 0xFFFA the two lowest fields are 2 and the rest are 3, so 2SS, while
    // 0xFFFF shows no streams. Info bits 11, 12 and 19 add the beamforming marks.
    return element(191, {static_cast<uint8_t>(info), static_cast<uint8_t>(info >> 8), static_cast<uint8_t>(info >> 16),
                         static_cast<uint8_t>(info >> 24), static_cast<uint8_t>(rxMap),
                         static_cast<uint8_t>(rxMap >> 8), 0, 0, 0xFA, 0xFF, 0, 0});
}
// HE Capabilities: MAC capabilities (6), PHY capabilities (11), the 80 MHz
// MCS set (4); body byte 7 is PHY byte 0.
IeBytes heCaps(uint8_t phy0) {
    // In PHY byte 0, bit 3 (0x08) gives 160MHz and bit 4 (0x10) gives 80+80, which shows only
    // without 160: 0x1C shows 160MHz alone, 0x14 shows 80+80, and bits 1–2 add nothing. A 3-byte
    // body gives no HE item.
    return extension(35, {0, 0, 0, 0, 0, 0, phy0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFA, 0xFF, 0xFA, 0xFF});
}

struct CapCase {
    const char* name;
    IeBytes ies;
    const char* text;
};

class CapabilityText : public ::testing::TestWithParam<CapCase> {};

// Each case compares only the capability summary of the parsed elements; the case name becomes the
// test's name.
TEST_P(CapabilityText, Summary) { EXPECT_EQ(readEntryElements(GetParam().ies).capabilitySummary, GetParam().text); }

// The cases fix further rules. Extended Capabilities needs 3 bytes for BSS transition (byte 2,
// 0x08) and 10 bytes for TWT (byte 9, 0x20 requester, 0x40 responder). The vendor OUI 00:50:F2
// gives WMM for type 2 and WPS for type 4, but nothing for type 1. HE Operation byte 3 gives the
// BSS colour from its low bits, or "無効" when bit 7 is set, and colour 0 shows nothing. Multi-Link
// needs 2 bytes and EHT Capabilities 14.
INSTANTIATE_TEST_SUITE_P(
    Analysis, CapabilityText,
    ::testing::Values(
        CapCase{"NoIes", {}, ""},
        CapCase{"ElementsWithoutItems", ies({element(0, {'a'}), element(3, {6}), element(48, {1, 0})}), ""},
        // An element of a wrong length is malformed: it gives no item.
        CapCase{"HtShort", ies({element(45, {0x62, 0})}), ""}, CapCase{"HtEmpty", ies({element(45, {})}), ""},
        CapCase{"HtLong", ies({element(45, IeBytes(27, 0x62))}), ""},
        CapCase{"HtTwoStreams40Sgi", ies({htCaps(0x62, {0xFF, 0xFF, 0, 0})}), "HT 2SS 40MHz対応 SGI20/SGI40"},
        CapCase{"HtNoMcsCountsOneStream", ies({htCaps(0x00, {0, 0, 0, 0})}), "HT 1SS"},
        CapCase{"HtHighestNonZeroByteCounts", ies({htCaps(0x40, {0, 0, 0xFF, 0})}), "HT 3SS SGI40"},
        CapCase{"HtFourStreamsSgi20", ies({htCaps(0x20, {0xFF, 0xFF, 0xFF, 0xFF})}), "HT 4SS SGI20"},
        // The bytes after a short element are not read as its Rx MCS bytes.
        CapCase{"HtMcsPastTheElement", ies({element(45, {0x02, 0, 0, 0xFF}), element(3, {0xFF, 0xFF})}), ""},
        CapCase{"VhtShort", ies({element(191, {0x0C, 0, 0})}), ""},
        CapCase{"VhtInfoOnly", ies({element(191, {0x00, 0, 0, 0})}), ""},
        CapCase{"Vht160", ies({vhtCaps(0x04, 0xFFFE)}), "VHT 160MHz 1SS"},
        CapCase{"Vht8080", ies({vhtCaps(0x08, 0xFFFA)}), "VHT 160/80+80MHz 2SS"},
        CapCase{"VhtWidthCode3SaysNothing", ies({vhtCaps(0x0C, 0xFFEA)}), "VHT 3SS"},
        CapCase{"VhtNoStreams", ies({vhtCaps(0x00, 0xFFFF)}), "VHT 80MHz"},
        CapCase{"VhtEightStreams", ies({vhtCaps(0x00, 0x3FFF)}), "VHT 80MHz 8SS"},
        CapCase{"VhtBeamforming", ies({vhtCaps((1u << 11) | (1u << 12) | (1u << 19), 0xFFFA)}),
                "VHT 80MHz 2SS SU-BF送 SU-BF受 MU-BF"},
        CapCase{"VhtFiveBytes", ies({element(191, {0x00, 0x08, 0, 0, 0xFA})}), ""},
        CapCase{"ExtendedTooShort", ies({element(127, {0x00, 0x00})}), ""},
        CapCase{"ExtendedBssTransition", ies({element(127, {0x00, 0x00, 0x08})}), "拡張[BSS遷移(11v)]"},
        CapCase{"ExtendedAll", ies({element(127, {0, 0, 0x08, 0, 0, 0, 0, 0, 0, 0x60})}),
                "拡張[BSS遷移(11v), TWT要求, TWT応答]"},
        CapCase{"ExtendedTwtResponderOnly", ies({element(127, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40})}), "拡張[TWT応答]"},
        CapCase{"ExtendedNineBytesNoTwt", ies({element(127, {0, 0, 0, 0, 0, 0, 0, 0, 0x60})}), ""},
        CapCase{"Wmm", ies({element(221, {0x00, 0x50, 0xF2, 0x02, 0x01, 0x01})}), "WMM"},
        CapCase{"Wps", ies({element(221, {0x00, 0x50, 0xF2, 0x04, 0x10, 0x4A})}), "WPS"},
        CapCase{"WpaVendorHasNoItem", ies({element(221, {0x00, 0x50, 0xF2, 0x01, 0x01, 0x00})}), ""},
        CapCase{"OtherVendor", ies({element(221, {0x00, 0x10, 0x18, 0x02})}), ""},
        CapCase{"VendorTooShort", ies({element(221, {0x00, 0x50, 0xF2})}), ""},
        CapCase{"HeCapsShort", ies({extension(35, {0, 0, 0})}), ""},
        CapCase{"HeCaps160", ies({heCaps(0x0C)}), "HE(11ax) 160MHz"},
        // 40/80 MHz in 5 GHz is what every 5 GHz HE AP announces: no 80+80 from it.
        CapCase{"HeCaps40And80", ies({heCaps(0x06)}), "HE(11ax)"},
        CapCase{"HeCaps8080Alone", ies({heCaps(0x14)}), "HE(11ax) 80+80"},
        CapCase{"HeCaps160And8080", ies({heCaps(0x1C)}), "HE(11ax) 160MHz"},
        CapCase{"HeCapsNeither", ies({heCaps(0x02)}), "HE(11ax)"},
        CapCase{"HeColourDisabled", ies({extension(36, {0, 0, 0, 0x85, 0xFC, 0xFF})}), "BSS Color無効"},
        CapCase{"HeColour5", ies({extension(36, {0, 0, 0, 0x05, 0xFC, 0xFF})}), "BSS Color 5"},
        CapCase{"HeColour0", ies({extension(36, {0, 0, 0, 0x40, 0xFC, 0xFF})}), ""},
        CapCase{"HeOperationShort", ies({extension(36, {0, 0, 0})}), ""},
        CapCase{"MultiLink", ies({extension(107, {0x10, 0x00, 0x07, 0x02, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55})}),
                "MLD(Wi-Fi7)"},
        CapCase{"MultiLinkEmpty", ies({extension(107, {})}), ""},
        CapCase{"MultiLinkControlOnly", ies({extension(107, {0x00, 0x00})}), "MLD(Wi-Fi7)"},
        // HE 6 GHz Band Capabilities: sent by every 6 GHz HE AP, multi-link or not.
        CapCase{"He6GhzBandCapabilities", ies({extension(59, {0x01, 0x00})}), ""},
        CapCase{"EmptyExtension", ies({element(255, {})}), ""},
        CapCase{"EhtCapabilities", ies({extension(108, IeBytes(14, 0))}), "EHT(11be)"},
        CapCase{"EhtCapabilitiesShort", ies({extension(108, IeBytes(13, 0))}), ""},
        CapCase{"EhtOperationGivesNoItem", ies({extension(106, {0x01, 0x11, 0x11, 0x11, 0x11, 4, 47, 63})}), ""},
        CapCase{"OtherExtension", ies({extension(109, {1, 2, 3})}), ""},
        CapCase{
            "JoinedInElementOrder",
            ies({element(0, {'n'}), htCaps(0x02, {0xFF}), element(127, {0, 0}), element(221, {0x00, 0x50, 0xF2, 0x02}),
                 heCaps(0), extension(36, {0, 0, 0, 0x05, 0, 0}), extension(107, {0, 0})}),
            "HT 1SS 40MHz対応 | WMM | HE(11ax) | BSS Color 5 | MLD(Wi-Fi7)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nimbrela
