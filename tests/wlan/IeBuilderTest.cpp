/*
 * Checks IeBuilder's output byte for byte. A parameterized suite compares each single-element
 * build with a hand-written sequence of id, length and body. A second test checks only lengths and
 * a few fields of the large capability elements. A third checks that chained calls append in call
 * order and that raw pieces are written as given. Each ElementCase's name is used twice: PrintTo
 * prints it in failure messages, and the instantiation lambda uses it as the test-name suffix.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "wlan/service/IeBuilder.h"

namespace nimbrela {
namespace {

using Bytes = std::vector<uint8_t>;

// One element case. `built` is computed when the Values list is evaluated, before any test runs.
// `name` becomes part of the test name, so gtest allows only letters, digits and underscores in
// it.
struct ElementCase {
    const char* name;
    Buffer built;
    Bytes expected;
};

// gtest finds this overload by argument-dependent lookup. It prints the case's name instead of a
// dump of both byte buffers.
void PrintTo(const ElementCase& c, std::ostream* os) { *os << c.name; }

class IeBuilderBytes : public testing::TestWithParam<ElementCase> {};

// The whole buffers are compared, so an extra header, a missing byte or a wrong length byte all
// fail.
TEST_P(IeBuilderBytes, WritesTheElementAsTheAirFormatHasIt) { EXPECT_EQ(GetParam().built, GetParam().expected); }

// Worked cases. Ten rates split into element 1 with the first eight and element 50 with the last
// two. Country power -20 is written as its two's complement, 256 - 20 = 236 = 0xEC, after "JP"
// padded with a space. BSS Load writes station count 30 and capacity 0x1234 little-endian. VHT
// capabilities for 160 MHz, SU and MU beamformer set 0x04, 0x08, 0x08 in the first three bytes.
// Its two streams give the MCS map 0xFFFA. The SAE RSN body grows from 20 to 26 bytes:
// capabilities 0xC0, a PMKID count of 0, then group management suite 00-0F-AC:6. A 300-byte raw
// body is cut to 255.
INSTANTIATE_TEST_SUITE_P(Elements, IeBuilderBytes,
                         testing::Values(ElementCase{"ssid", IeBuilder().ssid("lab").bytes(), {0, 3, 'l', 'a', 'b'}},
                                         ElementCase{"hiddenSsid", IeBuilder().ssid("").bytes(), {0, 0}},
                                         ElementCase{
                                             "ratesSplitAfterEight",
                                             IeBuilder()
                                                 .supportedRates({0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24, 0x30,
                                                                  0x48})
                                                 .bytes(),
                                             {1, 8, 0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24, 50, 2, 0x30, 0x48}},
                                         ElementCase{"countryNegativePower",
                                                     IeBuilder().country("JP", 36, 4, -20).bytes(),
                                                     {7, 6, 'J', 'P', ' ', 36, 4, 0xEC}},
                                         ElementCase{"bssLoad",
                                                     IeBuilder().bssLoad(30, 255, 0x1234).bytes(),
                                                     {11, 5, 30, 0, 255, 0x34, 0x12}},
                                         ElementCase{
                                             "htOperationAboveWithAnyWidth",
                                             IeBuilder().htOperation(36, ieb::ht::kSecondaryAbove, true).bytes(),
                                             {61, 22, 36, 0x05, 0, 0, 0, 0, 0, 0, 0, 0,
                                              0,  0,  0,  0,    0, 0, 0, 0, 0, 0, 0, 0}},
                                         ElementCase{"vhtOperation160",
                                                     IeBuilder().vhtOperation(ieb::vht::kOpWidth80Plus, 42, 50).bytes(),
                                                     {192, 5, 1, 42, 50, 0xFC, 0xFF}},
                                         ElementCase{
                                             "vhtCapabilitiesTwoStreams",
                                             IeBuilder()
                                                 .vhtCapabilities(ieb::vht::kWidth160 | ieb::vht::kSuBeamformer |
                                                                      ieb::vht::kMuBeamformer,
                                                                  2)
                                                 .bytes(),
                                             {191, 12, 0x04, 0x08, 0x08, 0x00, 0xFA, 0xFF, 0, 0, 0xFA, 0xFF, 0, 0}},
                                         ElementCase{"rsnPsk",
                                                     IeBuilder().rsn(ieb::RsnParams::psk()).bytes(),
                                                     {48,   20,   1, 0, 0x00, 0x0F, 0xAC, 4,    1, 0, 0x00,
                                                      0x0F, 0xAC, 4, 1, 0,    0x00, 0x0F, 0xAC, 2, 0, 0}},
                                         ElementCase{
                                             "rsnSaeWithManagementCipher",
                                             IeBuilder().rsn(ieb::RsnParams::sae()).bytes(),
                                             {48, 26, 1,    0,    0x00, 0x0F, 0xAC, 4, 1, 0, 0x00, 0x0F, 0xAC, 4,
                                              1,  0,  0x00, 0x0F, 0xAC, 8,    0xC0, 0, 0, 0, 0x00, 0x0F, 0xAC, 6}},
                                         ElementCase{"wpaVendor",
                                                     IeBuilder().wpaVendor(ieb::RsnParams::tkipPsk()).bytes(),
                                                     {221, 22, 0x00, 0x50, 0xF2, 1, 1, 0, 0x00, 0x50, 0xF2, 2,
                                                      1,   0,  0x00, 0x50, 0xF2, 2, 1, 0, 0x00, 0x50, 0xF2, 2}},
                                         ElementCase{"extendedCapabilitiesWithTwt",
                                                     IeBuilder().extendedCapabilities(true, true, true).bytes(),
                                                     {127, 10, 0x04, 0, 0x08, 0, 0, 0, 0, 0x40, 0, 0x60}},
                                         ElementCase{
                                             "extendedCapabilitiesWithoutTwt",
                                             IeBuilder().extendedCapabilities(false, false, false).bytes(),
                                             {127, 8, 0x04, 0, 0, 0, 0, 0, 0, 0x40}},
                                         ElementCase{"mobilityDomain",
                                                     IeBuilder().mobilityDomain(0xA1B2).bytes(),
                                                     {54, 3, 0xB2, 0xA1, 0x01}},
                                         ElementCase{"heOperationColourOnly",
                                                     IeBuilder().heOperation({.bssColor = 5}).bytes(),
                                                     {255, 7, 36, 0xF4, 0x3F, 0x00, 0x05, 0xFC, 0xFF}},
                                         ElementCase{"heOperationSixGhz",
                                                     IeBuilder()
                                                         .heOperation({.bssColor = 5,
                                                                       .colorDisabled = true,
                                                                       .sixGhz =
                                                                           ieb::
                                                                               HeOperationParams::SixGhz{
                                                                                   37, ieb::he::k6gWidth80, 39, 0, 6}})
                                                         .bytes(),
                                                     {255, 12, 36, 0xF4,
                                                      0x3F, 0x02, 0x85, 0xFC, 0xFF, 37, 2, 39, 0, 6}},
                                         ElementCase{"multipleBssidProfiles",
                                                     IeBuilder()
                                                         .multipleBssid(2, {{Bytes{'g', 'u'}, 3, 0x0011},
                                                                            {std::nullopt, 1, 0x0001}})
                                                         .bytes(),
                                                     {71, 27, 2, 0, 13, 83, 2, 0x11, 0x00, 0,  2, 'g', 'u', 85, 3,
                                                      3,  1,  0, 0, 9,  83, 2, 0x01, 0x00, 85, 3, 1,   1,   0}},
                                         ElementCase{
                                             "multiLink",
                                             IeBuilder().multiLink({0x02, 0x11, 0x22, 0x33, 0x44, 0x55}, 1).bytes(),
                                             {255, 14, 107, 0x30, 0x01, 11, 0x02,
                                              0x11, 0x22, 0x33, 0x44, 0x55, 1, 1, 0x01, 0x00}},
                                         ElementCase{"he6GhzBandCapabilities",
                                                     IeBuilder().he6GhzBandCapabilities().bytes(),
                                                     {255, 3, 59, 0xBD, 0x06}},
                                         ElementCase{"overlongBodyIsCut", IeBuilder().raw(221, Bytes(300, 7)).bytes(),
                                                     [] {
                                                         // Expected result of the overlong case: header 221
                                                         // with length 255, then exactly 255 of the 300 body
                                                         // bytes.
                                                         Bytes b{221, 255};
                                                         b.insert(b.end(), 255, 7);
                                                         return b;
                                                     }()}),
                         [](const testing::TestParamInfo<ElementCase>& info) { return std::string(info.param.name); });

// The analysis reads fields at fixed body offsets; these pin the offsets of the
// larger elements without spelling out every byte.
TEST(IeBuilder, CapabilityElementsPutTheirFieldsAtTheirBodyOffsets) {
    // Three flags give capability low byte 0x02 | 0x20 | 0x40 = 0x62. The three 0xFF MCS bytes
    // fill Rx streams 1 to 3 at body offsets 3 to 5, leaving stream 4 at offset 6 zero.
    const Buffer htCap =
        IeBuilder().htCapabilities(ieb::ht::kWidth40 | ieb::ht::kSgi20 | ieb::ht::kSgi40, {0xFF, 0xFF, 0xFF}).bytes();
    ASSERT_EQ(htCap.size(), 2u + 26);
    EXPECT_EQ(htCap[2], 0x62);      // capability info low byte
    EXPECT_EQ(htCap[2 + 3], 0xFF);  // Rx MCS, stream 1
    EXPECT_EQ(htCap[2 + 5], 0xFF);  // stream 3
    EXPECT_EQ(htCap[2 + 6], 0x00);  // stream 4 absent

    // The HE body is 1 extension id byte plus 6 MAC bytes, so the first PHY byte sits at body
    // offset 7. The two width flags give 0x0C there.
    const Buffer heCap = IeBuilder().heCapabilities(ieb::he::kWidth40And80 | ieb::he::kWidth160, 2).bytes();
    ASSERT_EQ(heCap[0], 255);
    EXPECT_EQ(heCap[2], 35);
    EXPECT_EQ(heCap[2 + 7], 0x0C);         // PHY capabilities, first byte
    // Each announced width group adds a 4-byte MCS map. Up-to-80 plus 160 MHz gives 8 bytes.
    EXPECT_EQ(heCap[1], 1u + 6 + 11 + 8);  // maps for <=80 and 160 MHz

    const Buffer heCap80p80 =
        IeBuilder().heCapabilities(ieb::he::kWidth40And80 | ieb::he::kWidth160 | ieb::he::kWidth80p80, 1).bytes();
    // Adding 80+80 MHz adds a third 4-byte map: 12 bytes in all.
    EXPECT_EQ(heCap80p80[1], 1u + 6 + 11 + 12);

    // EHT: 2 MAC and 9 PHY bytes, then a 3-byte MCS map for <=80 MHz, one for
    // 160 MHz when HE announces it and one for 320 MHz when the PHY bit says so.
    const Buffer ehtCap = IeBuilder().ehtCapabilities(true, true, 4).bytes();
    // The MCS maps start at body offset 1 + 2 + 9 = 12. 0x44 puts the value 4 in both the Rx and
    // the Tx nibble.
    ASSERT_EQ(ehtCap[0], 255);
    EXPECT_EQ(ehtCap[2], 108);
    EXPECT_EQ(ehtCap[1], 1u + 2 + 9 + 9);
    EXPECT_EQ(ehtCap[2 + 3] & 0x02, 0x02);  // 320 MHz in 6 GHz
    EXPECT_EQ(ehtCap[2 + 12], 0x44);        // four streams of EHT-MCS 0..9, Rx and Tx
    // With both flags false only the 3-byte up-to-80 map is left; with only the first flag set, 6
    // bytes of maps.
    EXPECT_EQ(IeBuilder().ehtCapabilities(false, false).bytes()[1], 1u + 2 + 9 + 3);
    EXPECT_EQ(IeBuilder().ehtCapabilities(true, false).bytes()[1], 1u + 2 + 9 + 6);

    // The Control byte of the 6 GHz information is the fourth byte counted back
    // from the element's end.
    const Buffer heOp =
        IeBuilder().heOperation({.sixGhz = ieb::HeOperationParams::SixGhz{1, ieb::he::k6gWidth160, 7, 15, 6}}).bytes();
    // The 6 GHz information is primary channel, control, two centre segments and minimum rate. So
    // control is 4 bytes before the end.
    EXPECT_EQ(heOp[heOp.size() - 4], ieb::he::k6gWidth160);
}

TEST(IeBuilder, ChainsElementsInOrderAndKeepsMalformedPiecesAsAsked) {
    // dsParameter(6) gives 3, 1, 6. rawWithLength writes length 5 over only two body bytes, and
    // trailing adds 0xDD with no header. The expected bytes show both kept exactly as asked.
    const Buffer ies =
        IeBuilder().dsParameter(6).rmEnabledCapabilities().rawWithLength(11, 5, {1, 2}).trailing({0xDD}).bytes();
    EXPECT_EQ(ies, (Bytes{3, 1, 6, 70, 5, 0x73, 0, 0, 0, 0, 11, 5, 1, 2, 0xDD}));
}

}  // namespace
}  // namespace nimbrela
