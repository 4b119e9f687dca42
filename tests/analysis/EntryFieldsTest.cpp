// The fields of one entry: load, country, mesh ID and rate from the IEs, the
// fixed fields, and the security and roaming texts.
#include <gtest/gtest.h>

#include "analysis/ApEntryText.h"
#include "analysis/BssListDecoder.h"
#include "analysis/Security.h"
#include "analysis/Speed.h"
#include "analysis/Uptime.h"
#include "tests/analysis/EntryBytes.h"

namespace nimbrela {
namespace {

using namespace testing;

// Encodes a list of one entry carrying the given IEs and fixed fields, then decodes that entry at
// the offset just after the list header.
ApEntry analysed(const IeBytes& ieBytes, layout::BssFields fields = {}) {
    const OneEntry entry = oneEntry(ieBytes, fields);
    return decodeBssEntry(entry.copy, entry.base);
}

// Without IEs every element-derived field keeps its default, with -1 marking unknown load; the
// beacon interval is 100 TU × 1.024 = 102.4 ms, cut to 102.
TEST(EntryFields, DefaultsWithoutIes) {
    const ApEntry r = analysed({});
    EXPECT_EQ(r.stationCount, -1);
    EXPECT_EQ(r.channelUtilisationPercent, -1);
    EXPECT_EQ(r.maxRateMbps, 0);
    EXPECT_EQ(r.country, "");
    EXPECT_EQ(r.eirpDbm, 0);
    EXPECT_EQ(r.meshId, "");
    EXPECT_EQ(securityText(r), "Open");
    EXPECT_EQ(roamText(r), "-");
    EXPECT_EQ(r.beaconIntervalMs, 102);  // the encoder's default of 100 TU
    EXPECT_EQ(uptimeText(r), "0:00:00");
}

// The BSS Load body is a little-endian station count, one utilisation byte scaled by 100/255 and
// two bytes of admission capacity: 0xFF gives 100 %, 128 gives 12800 / 255 = 50, and bytes 0x34,
// 0x12 read as 0x1234 stations.
TEST(EntryFields, BssLoad) {
    const ApEntry full = analysed(ies({element(11, {0x1E, 0x00, 0xFF, 0x00, 0x00})}));
    EXPECT_EQ(full.stationCount, 30);
    EXPECT_EQ(full.channelUtilisationPercent, 100);
    const ApEntry half = analysed(ies({element(11, {0x34, 0x12, 128, 0, 0})}));
    EXPECT_EQ(half.stationCount, 0x1234);
    EXPECT_EQ(half.channelUtilisationPercent, 50);
    const ApEntry lowest = analysed(ies({element(11, {0, 0, 2, 0, 0})}));
    EXPECT_EQ(lowest.channelUtilisationPercent, 0);  // 200 / 255 is truncated
    // Without the admission capacity the element is malformed.
    for (const IeBytes& body : {IeBytes{0x1E, 0x00}, IeBytes{0x1E, 0x00, 0xFF}, IeBytes{0x1E, 0, 0xFF, 0, 0, 0}}) {
        // Bodies of 2, 3 and 6 bytes are all rejected, so only a body of exactly five bytes is
        // read.
        const ApEntry shortLoad = analysed(ies({element(11, body)}));
        EXPECT_EQ(shortLoad.stationCount, -1) << body.size();
        EXPECT_EQ(shortLoad.channelUtilisationPercent, -1) << body.size();
    }
    // A second valid element replaces the first: 2 stations and 51 × 100 / 255 = 20 %.
    const ApEntry later = analysed(ies({element(11, {1, 0, 0, 0, 0}), element(11, {2, 0, 51, 0, 0})}));
    EXPECT_EQ(later.stationCount, 2);
    EXPECT_EQ(later.channelUtilisationPercent, 20);
}

// The maximum power byte is read as signed, so 0xEC gives -20 dBm; only the first triplet counts,
// 23 rather than 30; the third code byte, 'X' or ' ', never appears in the country text.
TEST(EntryFields, Country) {
    // Code, environment, then triplets of first channel, channel count, maximum power.
    const ApEntry jp = analysed(ies({element(7, {'J', 'P', 'X', 1, 13, 0xEC})}));
    EXPECT_EQ(jp.country, "JP");
    EXPECT_EQ(jp.eirpDbm, -20);
    const ApEntry de = analysed(ies({element(7, {'D', 'E', ' ', 36, 4, 23, 100, 11, 30})}));
    EXPECT_EQ(de.country, "DE");
    EXPECT_EQ(de.eirpDbm, 23);
    // Without one whole triplet the element is malformed.
    const ApEntry noTriplet = analysed(ies({element(7, {'U', 'S', 0x04})}));
    EXPECT_EQ(noTriplet.country, "");
    EXPECT_EQ(noTriplet.eirpDbm, 0);
    // Five bytes, a code with part of a triplet, are rejected too, leaving both fields at their
    // defaults.
    const ApEntry partTriplet = analysed(ies({element(7, {'U', 'S', 0x04, 1, 11})}));
    EXPECT_EQ(partTriplet.country, "");
    EXPECT_EQ(partTriplet.eirpDbm, 0);
    const ApEntry tooShort = analysed(ies({element(7, {'J', 'P'})}));
    EXPECT_EQ(tooShort.country, "");
    // A control byte in the code is shown as '.', and the third byte, here 'I', stays out of the
    // text.
    const ApEntry controlCodes = analysed(ies({element(7, {0x01, 'P', 'I', 1, 13, 20})}));
    EXPECT_EQ(controlCodes.country, ".P");
}

// Control bytes such as 0x00 and 0x1F become '.', UTF-8 is kept, Shift-JIS is converted to the
// same UTF-8, and an empty body gives an empty ID.
TEST(EntryFields, MeshIdDecodesLikeAnSsid) {
    EXPECT_EQ(analysed(ies({element(114, {'m', 'e', 's', 'h', '-', '1'})})).meshId, "mesh-1");
    EXPECT_EQ(analysed(ies({element(114, {'a', 0x00, 0x1F, 'b'})})).meshId, "a..b");
    EXPECT_EQ(
        analysed(ies({element(114, {0xE3, 0x83, 0xA1, 0xE3, 0x83, 0x83, 0xE3, 0x82, 0xB7, 0xE3, 0x83, 0xA5})})).meshId,
        "メッシュ");
    // Shift-JIS, as Japanese APs send it.
    EXPECT_EQ(analysed(ies({element(114, {0x83, 0x81, 0x83, 0x62, 0x83, 0x56, 0x83, 0x85})})).meshId, "メッシュ");
    EXPECT_EQ(analysed(ies({element(114, {})})).meshId, "");
}

// One case: the IE bytes, the channel width in MHz passed to maxRate, and the rate in Mbps it must
// return.
struct RateCase {
    const char* name;
    IeBytes ies;
    int32_t width;
    int32_t maxRate;
};

// Builds an HT Capabilities element with a zeroed body of the given length and one receive MCS
// bitmask byte per stream from body offset 3; bytes that would fall outside a short body are
// dropped. Only the 26-byte default is accepted: 19, 25 and 27 all give 0.
IeBytes htCaps(IeBytes mcs, uint8_t length = 26) {
    IeBytes body(length, 0);
    for (size_t i = 0; i < mcs.size() && 3 + i < body.size(); ++i) body[3 + i] = mcs[i];
    return element(45, body);
}
// Builds a VHT Capabilities element with the receive MCS map at body bytes 4 and 5, little-endian;
// the body is sized to at least 6 so those writes stay in range, then cut to the asked length,
// which can drop the map.
IeBytes vhtCaps(uint16_t rxMap, uint8_t length = 12) {
    IeBytes body(length < 6 ? 6 : length, 0);
    body[4] = static_cast<uint8_t>(rxMap);
    body[5] = static_cast<uint8_t>(rxMap >> 8);
    body.resize(length);
    return element(191, body);
}
// HE and EHT capabilities as extension elements 35 and 108 with zero-filled bodies.
IeBytes heCaps() { return extension(35, IeBytes(21, 0)); }
IeBytes ehtCaps() { return extension(108, IeBytes(17, 0)); }

class Rate : public ::testing::TestWithParam<RateCase> {};

// readEntryElements parses the raw IE bytes, and maxRate picks the rate from them for the given
// width.
TEST_P(Rate, MaxRate) { EXPECT_EQ(maxRate(readEntryElements(GetParam().ies), GetParam().width), GetParam().maxRate); }

// HT counts streams up to the highest nonzero MCS byte, so {0,0,0,0xFF} is four streams, 288; HT
// at 80 MHz is rated at 40 MHz, 3 × 150 = 450. In the VHT map each stream has two bits and 3 means
// unsupported, so 0xFFFA is two streams and 0xFFFF, with none, counts as one. A VHT element under
// 12 bytes is ignored and HT decides. The newest generation present decides in any element order,
// width 0 is taken as 20 MHz, and a later too-short VHT element leaves the earlier one in force.
INSTANTIATE_TEST_SUITE_P(
    Analysis, Rate,
    ::testing::Values(
        RateCase{"None", ies({element(0, {'a'})}), 20, 0}, RateCase{"Ht1x20", ies({htCaps({0xFF})}), 20, 72},
        RateCase{"Ht2x40", ies({htCaps({0xFF, 0xFF})}), 40, 300},
        RateCase{"Ht3x80", ies({htCaps({0xFF, 0xFF, 0xFF})}), 80, 450},
        RateCase{"Ht4x20", ies({htCaps({0, 0, 0, 0xFF})}), 20, 288},
        RateCase{"HtTooShort", ies({htCaps({0xFF, 0xFF}, 19)}), 40, 0},
        RateCase{"HtTwentyFive", ies({htCaps({0xFF, 0xFF}, 25)}), 40, 0},
        RateCase{"HtTooLong", ies({htCaps({0xFF, 0xFF}, 27)}), 40, 0},
        RateCase{"Vht2x80", ies({htCaps({0xFF, 0xFF}), vhtCaps(0xFFFA)}), 80, 866},
        RateCase{"Vht1x160", ies({vhtCaps(0xFFFE)}), 160, 867}, RateCase{"Vht3x40", ies({vhtCaps(0xFFEA)}), 40, 600},
        RateCase{"VhtNoStreamsCountsOne", ies({vhtCaps(0xFFFF)}), 20, 87},
        RateCase{"VhtTooShortFallsBackToHt", ies({htCaps({0xFF}), vhtCaps(0xFFFA, 11)}), 40, 150},
        RateCase{"He20", ies({htCaps({0xFF}), vhtCaps(0xFFFA), heCaps()}), 20, 143},
        RateCase{"He40", ies({heCaps()}), 40, 287}, RateCase{"He80", ies({heCaps()}), 80, 600},
        RateCase{"He160", ies({heCaps()}), 160, 1201}, RateCase{"HeWidthZero", ies({heCaps()}), 0, 143},
        // Two streams of EHT MCS 13.
        RateCase{"Eht20", ies({heCaps(), ehtCaps()}), 20, 344}, RateCase{"Eht80", ies({ehtCaps(), heCaps()}), 80, 1441},
        RateCase{"Eht160", ies({heCaps(), ehtCaps()}), 160, 2882},
        RateCase{"Eht320", ies({heCaps(), ehtCaps()}), 320, 5765},
        RateCase{"LaterShortVhtLeavesTheEarlier", ies({vhtCaps(0xFFFA), vhtCaps(0xFFFA, 6)}), 80, 866}),
    [](const auto& info) { return std::string(info.param.name); });

// 93,784,000,000 µs is 93,784 s, one day, 2 h, 3 min and 4 s; the text shows days:hours:minutes
// and drops the seconds. Capability 0x1431 includes the privacy bit 0x0010, so with no RSN the
// text is WEP.
TEST(EntryFields, FixedFields) {
    layout::BssFields fields;
    fields.beaconPeriodTu = 100;
    fields.capability = 0x1431;
    fields.timestampUs = 93'784'000'000ull;
    const ApEntry r = analysed({}, fields);
    EXPECT_EQ(r.beaconIntervalMs, 102);
    EXPECT_EQ(r.capabilityInfo, 0x1431);
    EXPECT_EQ(uptimeText(r), "1:02:03");
    EXPECT_EQ(securityText(r), "WEP");  // privacy bit, no RSN

    fields.beaconPeriodTu = 1;
    fields.capability = 0xFFFF;
    EXPECT_EQ(analysed({}, fields).beaconIntervalMs, 1);
    EXPECT_EQ(analysed({}, fields).capabilityInfo, 65535);
    fields.beaconPeriodTu = 65535;
    // 65535 TU × 1.024 = 67107.84 ms, cut to 67107.
    EXPECT_EQ(analysed({}, fields).beaconIntervalMs, 67107);
}

// 59,999,999 µs is one microsecond short of a minute and 86,399,999,999 µs one short of a day, so
// both stay in the lower step; the largest uint64 still formats, as 213503982 days. The span form
// reads eight little-endian bytes at the offset.
TEST(Uptime, DaysHoursMinutes) {
    EXPECT_EQ(uptimeText(93'784'000'000.0), "1:02:03");
    EXPECT_EQ(uptimeText(0.0), "0:00:00");
    EXPECT_EQ(uptimeText(59'999'999.0), "0:00:00");
    EXPECT_EQ(uptimeText(86'399'999'999.0), "0:23:59");
    EXPECT_EQ(uptimeText(864'000'000'000.0 * 123), "1230:00:00");
    EXPECT_EQ(uptimeText(18446744073709551615.0), "213503982:08:01");
    const uint8_t tsf[8] = {0x00, 0x46, 0xF6, 0xD5, 0x15, 0x00, 0x00, 0x00};  // 93,784,000,000 little-endian
    EXPECT_EQ(uptimeText(std::span<const uint8_t>(tsf), 0), "1:02:03");
    EXPECT_EQ(uptimeText(std::span<const uint8_t>(tsf), 1), "0:00:00");  // runs past the end
}

// RSN bodies: version | group suite | pairwise count | pairwise suites | AKM count | AKM suites.
IeBytes rsnBody(uint16_t pairwiseCount, IeBytes pairwiseTypes, uint16_t akmCount, IeBytes akmTypes) {
    // Writes version 1, group cipher 00-0F-AC:4 and each count little-endian apart from its suite
    // list, so counts and suites can disagree; the trailing two zero bytes are the capabilities
    // that withCapabilities overwrites.
    IeBytes body{0x01,
                 0x00,
                 0x00,
                 0x0F,
                 0xAC,
                 0x04,
                 static_cast<uint8_t>(pairwiseCount),
                 static_cast<uint8_t>(pairwiseCount >> 8)};
    for (uint8_t t : pairwiseTypes) body.insert(body.end(), {0x00, 0x0F, 0xAC, t});
    body.insert(body.end(), {static_cast<uint8_t>(akmCount), static_cast<uint8_t>(akmCount >> 8)});
    for (uint8_t t : akmTypes) body.insert(body.end(), {0x00, 0x0F, 0xAC, t});
    body.insert(body.end(), {0x00, 0x00});  // RSN capabilities
    return body;
}

struct RsnCase {
    const char* name;
    IeBytes body;
    const char* text;
};

class Rsn : public ::testing::TestWithParam<RsnCase> {};

// The pass also sees a WPA vendor element and the privacy bit, so matching the plain rsnText
// result shows the RSN element overrides both.
TEST_P(Rsn, Text) {
    EXPECT_EQ(rsnText(GetParam().body), GetParam().text);
    // Through the pass, the RSN element decides the security text whatever else is there.
    const ApEntry r = analysed(ies({element(48, GetParam().body), element(221, {0x00, 0x50, 0xF2, 0x01})}),
                               layout::BssFields{.capability = 0x0010});
    EXPECT_EQ(securityText(r), GetParam().text);
}

// WPA2 or WPA3 comes from the AKM, the first pairwise cipher in parentheses: 4 is AES, 2 TKIP, 8
// GCMP, others "?"; AKM 8 and 9 are SAE, 18 OWE, 2 PSK, 1, 3 and 5 802.1X, and other AKMs leave
// "WPA2(cipher)". Only the first suite of each list is used. A cut list keeps what was read before
// it: with 0xFFFF pairwise suites the AKMs are never reached, giving WPA2(AES); with no pairwise
// suite it is plain WPA2.
INSTANTIATE_TEST_SUITE_P(
    Analysis, Rsn,
    ::testing::Values(
        RsnCase{"PskAes",
                {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F, 0xAC,
                 0x02},
                "WPA2-PSK(AES)"},
        RsnCase{"Sae", rsnBody(1, {4}, 1, {8}), "WPA3-SAE(AES)"},
        RsnCase{"SaeExt", rsnBody(1, {4}, 1, {9}), "WPA3-SAE(AES)"},
        RsnCase{"Owe", rsnBody(1, {4}, 1, {18}), "WPA3-OWE(AES)"},
        RsnCase{"Dot1xNoPairwise", rsnBody(0, {}, 1, {1}), "WPA2-802.1X"},
        RsnCase{"Dot1xFt", rsnBody(1, {2}, 1, {3}), "WPA2-802.1X(TKIP)"},
        RsnCase{"Dot1xSha256Gcmp", rsnBody(1, {8}, 1, {5}), "WPA2-802.1X(GCMP)"},
        RsnCase{"UnknownCipher", rsnBody(1, {9}, 1, {2}), "WPA2-PSK(?)"},
        RsnCase{"OnlyFirstSuitesCount", rsnBody(2, {2, 4}, 2, {2, 8}), "WPA2-PSK(TKIP)"},
        RsnCase{"UnknownAkm", rsnBody(1, {4}, 1, {6}), "WPA2(AES)"},
        RsnCase{"NoAkmSuites", rsnBody(1, {4}, 0, {}), "WPA2(AES)"},
        RsnCase{"Length6", {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04}, "WPA2"}, 
        RsnCase{"CountButNoSuite", {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00}, "WPA2"},
        RsnCase{
            "AkmCountCut", {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01}, "WPA2(AES)"},
        RsnCase{"AkmSuiteCut",
                {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F, 0xAC},
                "WPA2(AES)"},
        RsnCase{"HugePairwiseCount",
                {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0xFF, 0xFF, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F, 0xAC,
                 0x02},
                "WPA2(AES)"}),
    [](const auto& info) { return std::string(info.param.name); });

// An RSN element without its version is malformed: the WPA element decides.
TEST(EntryFields, RsnWithoutItsVersionIsMalformed) {
    // rsnText of an empty body still gives WPA2, but the pass rejects an empty RSN element, so the
    // WPA vendor element decides and the element check records Malformed.
    EXPECT_EQ(rsnText(std::span<const uint8_t>{}), "WPA2");
    const ApEntry r =
        analysed(ies({element(48, {}), element(221, {0x00, 0x50, 0xF2, 0x01})}), layout::BssFields{.capability = 0x0010});
    EXPECT_EQ(securityText(r), "WPA");
    EXPECT_EQ(r.elementCheck.end(), ElementListEnd::Malformed);
}

// Every pairwise cipher and AKM by name, and PMF from the RSN capabilities.
IeBytes withCapabilities(IeBytes body, uint16_t capabilities) {
    // Overwrites the last two bytes, where rsnBody puts the capabilities, little-endian.
    body[body.size() - 2] = static_cast<uint8_t>(capabilities);
    body[body.size() - 1] = static_cast<uint8_t>(capabilities >> 8);
    return body;
}

// One case: an RSN body, the pairwise cipher and AKM names expected in element order, and the PMF
// state.
struct SuitesCase {
    const char* name;
    IeBytes body;
    std::vector<std::string> ciphers;
    std::vector<std::string> akms;
    Pmf pmf;
};

class RsnSuiteNames : public ::testing::TestWithParam<SuitesCase> {};

// Names come from the suites the decoding pass collected, in the order the element lists them.
TEST_P(RsnSuiteNames, ListsEverySuite) {
    const SuitesCase& c = GetParam();
    const ApEntry r = analysed(ies({element(48, c.body)}));
    std::vector<std::string> ciphers, akms;
    for (uint32_t s : r.rsnSuites.pairwise) ciphers.push_back(cipherSuiteName(s));
    for (uint32_t s : r.rsnSuites.akms) akms.push_back(akmSuiteName(s));
    EXPECT_EQ(ciphers, c.ciphers);
    EXPECT_EQ(akms, c.akms);
    EXPECT_EQ(r.rsnSuites.pmf, c.pmf);
}

// In the capabilities, bit 7 alone gives Capable and bits 6 and 7 together give Required. Unnamed
// selectors print as OUI:type in decimal, so 0x63 shows as 99, and type 0 is "group". Counts
// larger than the body keep what fits: HugePairwiseCount reads one pairwise suite, no AKMs, and
// leaves the 0xC0 byte unread, so PMF stays Off.
INSTANTIATE_TEST_SUITE_P(
    Analysis, RsnSuiteNames,
    ::testing::Values(
        SuitesCase{"Wpa2Psk", rsnBody(1, {4}, 1, {2}), {"CCMP-128"}, {"PSK"}, Pmf::Off},
        // A WPA2/WPA3 transition AP: one BSS, both AKMs, PMF capable (bit 7).
        SuitesCase{"Transition",
                   withCapabilities(rsnBody(1, {4}, 2, {2, 8}), 0x0080),
                   {"CCMP-128"},
                   {"PSK", "SAE"},
                   Pmf::Capable},
        // WPA3-only: MFPR (bit 6) with MFPC.
        SuitesCase{"Wpa3", withCapabilities(rsnBody(1, {4}, 1, {8}), 0x00C0), {"CCMP-128"}, {"SAE"}, Pmf::Required},
        SuitesCase{"FtEverything",
                   rsnBody(2, {4, 2}, 4, {3, 4, 9, 25}),
                   {"CCMP-128", "TKIP"},
                   {"FT-802.1X", "FT-PSK", "FT-SAE", "FT-SAE-EXT-KEY"},
                   Pmf::Off},
        SuitesCase{"Wifi7",
                   withCapabilities(rsnBody(3, {4, 9, 10}, 2, {24, 8}), 0x00C0),
                   {"CCMP-128", "GCMP-256", "CCMP-256"},
                   {"SAE-EXT-KEY", "SAE"},
                   Pmf::Required},
        SuitesCase{"Sha256AndSha384",
                   rsnBody(1, {8}, 4, {5, 6, 20, 23}),
                   {"GCMP-128"},
                   {"802.1X-SHA256", "PSK-SHA256", "PSK-SHA384", "802.1X-SHA384"},
                   Pmf::Off},
        SuitesCase{"SuiteB",
                   withCapabilities(rsnBody(1, {9}, 2, {11, 12}), 0x00C0),
                   {"GCMP-256"},
                   {"Suite-B", "Suite-B 192"},
                   Pmf::Required},
        SuitesCase{"Owe", withCapabilities(rsnBody(1, {4}, 1, {18}), 0x0080), {"CCMP-128"}, {"OWE"}, Pmf::Capable},
        SuitesCase{"OldCiphers", rsnBody(3, {1, 5, 0}, 1, {1}), {"WEP-40", "WEP-104", "group"}, {"802.1X"}, Pmf::Off},
        // Types nobody assigned and other organisations' suites keep their selector.
        SuitesCase{"Unknown",
                   {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x02, 0x00, 0x00, 0x0F, 0xAC, 0x03,
                    0x00, 0x50, 0xF2, 0x04, 0x01, 0x00, 0x00, 0x0F, 0xAC, 0x63, 0x80, 0x00},
                   {"00-0F-AC:3", "00-50-F2:4"},
                   {"00-0F-AC:99"},
                   Pmf::Capable},
        // Cut bodies: what fits is listed; capabilities that are missing mean off.
        SuitesCase{"NoCapabilities",
                   {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F,
                    0xAC, 0x08},
                   {"CCMP-128"},
                   {"SAE"},
                   Pmf::Off},
        SuitesCase{"AkmSuiteCut",
                   {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F,
                    0xAC, 0x04, 0x02, 0x00, 0x00, 0x0F, 0xAC, 0x02, 0x00, 0x0F},
                   {"CCMP-128"},
                   {"PSK"},
                   Pmf::Off},
        SuitesCase{"HugePairwiseCount",
                   {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0xFF, 0xFF, 0x00, 0x0F, 0xAC, 0x04, 0xC0, 0x00},
                   {"CCMP-128"},
                   {},
                   Pmf::Off},
        SuitesCase{"Empty", {}, {}, {}, Pmf::Off}),
    [](const auto& info) { return std::string(info.param.name); });

// Of two RSN elements the later decides: PSK, then SAE, gives WPA3-SAE.
TEST(Security, LaterRsnElementReplacesEarlier) {
    EXPECT_EQ(securityText(analysed(ies({element(48, rsnBody(1, {4}, 1, {2})), element(48, rsnBody(1, {4}, 1, {8}))}))),
              "WPA3-SAE(AES)");
}

// A WPA vendor element, OUI 00-50-F2 type 1, gives WPA with or without the privacy bit; without
// it, privacy bit 0x0010 gives WEP, and 0x0401, lacking that bit, gives Open.
TEST(Security, FallbackWithoutRsn) {
    const IeBytes wpa = element(221, {0x00, 0x50, 0xF2, 0x01, 0x01, 0x00});
    EXPECT_EQ(securityText(analysed(ies({wpa}), {.capability = 0x0010})), "WPA");
    EXPECT_EQ(securityText(analysed(ies({wpa}), {.capability = 0x0000})), "WPA");
    EXPECT_EQ(securityText(analysed(ies({element(0, {'a'})}), {.capability = 0x0011})), "WEP");
    EXPECT_EQ(securityText(analysed(ies({element(0, {'a'})}), {.capability = 0x0401})), "Open");
    // Short or foreign vendor elements are not the WPA element.
    EXPECT_EQ(securityText(analysed(ies({element(221, {0x00, 0x50, 0xF2})}))), "Open");
    EXPECT_EQ(securityText(analysed(ies({element(221, {0x00, 0x50, 0xF2, 0x02})}))), "Open");
    EXPECT_EQ(securityText(analysed(ies({element(221, {0x00, 0x0F, 0xAC, 0x01})}))), "Open");
    // For the fallback itself, a true first argument gives WPA, a true second alone WEP, neither
    // Open.
    EXPECT_EQ(securityFallback(true, true), "WPA");
    EXPECT_EQ(securityFallback(false, true), "WEP");
    EXPECT_EQ(securityFallback(false, false), "Open");
}

struct RoamCase {
    const char* name;
    IeBytes ies;
    const char* roam;
};

class Roam : public ::testing::TestWithParam<RoamCase> {};

// Letters come in the fixed order k, v, r whatever the element order.
TEST_P(Roam, Letters) { EXPECT_EQ(roamText(analysed(GetParam().ies)), GetParam().roam); }

// The Extended Capabilities element with bit 0x08 in its third byte gives v alone; the Radio
// Measurement (70) and Mobility Domain (54) pair gives k and r.
const IeBytes kRm = element(70, {0x73, 0, 0, 0, 0});
const IeBytes kMobility = element(54, {0x12, 0x34, 0x01});
const IeBytes kTransition = element(127, {0x00, 0x00, 0x08});

// Elements with empty bodies are rejected, and an Extended Capabilities element without that bit,
// or of only two bytes, gives no v.
INSTANTIATE_TEST_SUITE_P(
    Analysis, Roam,
    ::testing::Values(RoamCase{"None", ies({element(0, {'a'})}), "-"}, RoamCase{"KAndR", ies({kMobility, kRm}), "kr"},
                      RoamCase{"All", ies({kTransition, kMobility, kRm}), "kvr"},
                      RoamCase{"VOnly", ies({kTransition}), "v"},
                      RoamCase{"EmptyElementsAreMalformed", ies({element(70, {}), element(54, {})}), "-"},
                      RoamCase{"ExtendedWithoutTransitionBit", ies({element(127, {0xFF, 0xFF, 0xF7})}), "-"},
                      RoamCase{"ExtendedTooShort", ies({element(127, {0xFF, 0xFF})}), "-"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nimbrela
