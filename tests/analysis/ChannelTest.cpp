// Channel width, channel span and BSS colour read from the operation elements.
#include <gtest/gtest.h>

#include <array>

#include "analysis/ChannelExtent.h"
#include "analysis/ChannelWidth.h"
#include "tests/analysis/EntryBytes.h"

namespace nimbrela {
namespace {

using namespace testing;

// HT Operation: primary channel, information byte 1 (bit 2 = any width, bits 0-1 = secondary offset).
IeBytes htOp(uint8_t primary, uint8_t info) {
    // HT Operation is element 61 with 22 content bytes. Only the primary channel and the first
    // information byte are set, and the rest stay zero.
    return element(61, {primary, info, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}
// VHT Operation is element 192: the width code, centre segment 0, centre segment 1, then the two
// bytes of the basic MCS set.
IeBytes vhtOp(uint8_t w, uint8_t c0, uint8_t c1) { return element(192, {w, c0, c1, 0xFC, 0xFF}); }
// HE Operation: parameters (3), BSS Color Information, basic MCS (2), then an
// optional 6 GHz Operation Information (primary, control, centre 0, centre 1, min rate).
IeBytes heOp(uint8_t colourInfo) { return extension(36, {0, 0, 0, colourInfo, 0xFC, 0xFF}); }
// The 0x02 in parameter byte 2 is bit 17, which marks the 6 GHz Operation Information as present.
// The low two bits of control pick the width, with 0, 1, 2 and 3 giving 20, 40, 80 and 160 MHz.
IeBytes heOp6g(uint8_t colourInfo, uint8_t primary, uint8_t control, uint8_t ccfs0 = 0, uint8_t ccfs1 = 0) {
    return extension(36, {0, 0, 0x02, colourInfo, 0xFC, 0xFF, primary, control, ccfs0, ccfs1, 6});
}
// A 5 GHz HE Operation with the VHT Operation Information (bit 14) or the Max
// Co-Hosted BSSID Indicator (bit 15) and no 6 GHz Operation Information.
IeBytes heOpVhtInfo(uint8_t w, uint8_t c0, uint8_t c1) {
    // 0x40 in parameter byte 1 is bit 14. It puts three bytes of VHT Operation Information after
    // the basic MCS set.
    return extension(36, {0, 0x40, 0, 0x05, 0xFC, 0xFF, w, c0, c1});
}
// 0x80 in parameter byte 1 is bit 15. It adds a single Max Co-Hosted BSSID Indicator byte after
// the basic MCS set.
IeBytes heOpCoHosted(uint8_t indicator) { return extension(36, {0, 0x80, 0, 0x05, 0xFC, 0xFF, indicator}); }
// EHT Operation: parameters (bit 0 = information present), basic EHT-MCS (4),
// control (width code), CCFS0, CCFS1.
IeBytes ehtOp(uint8_t widthCode, uint8_t ccfs0, uint8_t ccfs1) {
    // The cases here read EHT width codes 1, 3 and 4 as 40, 160 and 320 MHz. Code 6 is not used.
    return extension(106, {0x01, 0x11, 0x11, 0x11, 0x11, widthCode, ccfs0, ccfs1});
}

// ch is the channel the scan reported, used as the primary when no element names one. width, span
// and colour are the expected results. colour is 0 with no HE Operation, and -1 where the colour
// byte is 0x85.
struct ChannelCase {
    const char* name;
    IeBytes ies;
    int32_t ch;
    int32_t width;
    const char* span;
    int32_t colour;
};

class Channel : public ::testing::TestWithParam<ChannelCase> {};

// The width is read first and then handed to chSpanText, as the span text depends on the width
// chosen rather than on the elements alone.
TEST_P(Channel, WidthSpanAndColour) {
    const ChannelCase& c = GetParam();
    const EntryElements elements = readEntryElements(c.ies);
    const int32_t width = channelWidth(elements);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(chSpanText(elements, c.ch, width), c.span);
    EXPECT_EQ(bssColor(elements), c.colour);
}

// Info byte 0x05 is width bit plus offset 1, giving a secondary above; 0x07 is offset 3, giving
// one below. VHT centres 8 apart give 160 around centre 1 (50 ± 14 is 36~64). Centres far apart
// give 80+80, e.g. 42 ± 6 and 106 ± 6. A zero centre centres on the primary (100 ± 14 is 86~114).
// The edge numbers are centre ± (width / 10 - 2). A later HT Operation replaces an earlier one,
// but the first HE colour is kept. A 3-byte HE Operation gives no colour, and only bits 0-5 count
// (0x7F is 63).
INSTANTIATE_TEST_SUITE_P(
    Analysis, Channel,
    ::testing::Values(
        ChannelCase{"NoIes", {}, 6, 0, "6", 0}, ChannelCase{"OneByteOfIes", {0xDD}, 6, 20, "6", 0},
        ChannelCase{"OnlyAnSsid", ies({element(0, {'a'})}), 11, 20, "11", 0},
        ChannelCase{"Ht40Above", ies({htOp(36, 0x05)}), 36, 40, "36(P)+40", 0},
        ChannelCase{"Ht40Below", ies({htOp(40, 0x07)}), 40, 40, "36+40(P)", 0},
        ChannelCase{"HtOffsetWithoutWidthBit", ies({htOp(36, 0x01)}), 36, 20, "36", 0},
        ChannelCase{"HtWidthBitWithoutOffset", ies({htOp(36, 0x04)}), 36, 20, "36", 0},
        ChannelCase{"HtPrimaryBeatsScanChannel", ies({htOp(1, 0x00)}), 3, 20, "1", 0},
        ChannelCase{"LaterHtOperationWins", ies({htOp(36, 0x00), htOp(44, 0x05)}), 44, 40, "44(P)+48", 0},
        ChannelCase{"Vht80", ies({htOp(36, 0x05), vhtOp(1, 42, 0)}), 36, 80, "36~48 P36", 0},
        ChannelCase{"Vht160CentredOnCentre1", ies({htOp(36, 0x05), vhtOp(1, 42, 50)}), 36, 160, "36~64 P36", 0},
        ChannelCase{"Vht160CentreBelowCentre0", ies({htOp(60, 0x07), vhtOp(1, 58, 50)}), 60, 160, "36~64 P60", 0},
        ChannelCase{"Vht80Plus80ShowsBothSegments", ies({htOp(36, 0x05), vhtOp(1, 42, 106)}), 36, 80,
                    "36~48+100~112 P36", 0},
        ChannelCase{"Vht80Plus80OldCode", ies({htOp(36, 0x05), vhtOp(3, 42, 155)}), 36, 80, "36~48+149~161 P36", 0},
        ChannelCase{"Vht80WhenCentresAreNot8Apart", ies({htOp(36, 0x05), vhtOp(1, 42, 46)}), 36, 80, "36~48 P36", 0},
        ChannelCase{"Vht160Code2", ies({htOp(36, 0x05), vhtOp(2, 50, 0)}), 36, 160, "36~64 P36", 0},
        ChannelCase{"Vht80Code3", ies({htOp(52, 0x05), vhtOp(3, 58, 0)}), 52, 80, "52~64 P52", 0},
        ChannelCase{"VhtCode0KeepsHt40", ies({htOp(36, 0x05), vhtOp(0, 0, 0)}), 36, 40, "36(P)+40", 0},
        ChannelCase{"VhtUnknownCode", ies({vhtOp(7, 42, 0)}), 36, 20, "36", 0},
        // Two bytes say the centre but not the width.
        ChannelCase{"ShortVhtIsMalformed", ies({htOp(36, 0x05), element(192, {1, 42})}), 36, 40, "36(P)+40", 0},
        ChannelCase{"VhtCentre0ZeroUsesPrimary", ies({htOp(100, 0x05), vhtOp(2, 0, 0)}), 100, 160, "86~114 P100", 0},
        ChannelCase{"He160BeatsHt20", ies({htOp(36, 0x00), heOp6g(0x05, 37, 0x03)}), 36, 160, "22~50 P36", 5},
        ChannelCase{"He6GhzWithoutItsBitIsNoWidth",
                    ies({htOp(36, 0x00), extension(36, {0, 0, 0, 0x05, 0xFC, 0xFF, 37, 3, 39, 47, 6})}), 36, 20, "36",
                    5},
        ChannelCase{"SixGhz80CentredOnCcfs0", ies({heOp6g(0x01, 37, 0x02, 39)}), 37, 80, "33~45 P37", 1},
        ChannelCase{"SixGhz160CentredOnCcfs1", ies({heOp6g(0x01, 37, 0x03, 39, 47)}), 37, 160, "33~61 P37", 1},
        ChannelCase{"SixGhzPrimaryFromHe", ies({heOp6g(0x01, 69, 0x02, 71)}), 0, 80, "65~77 P69", 1},
        ChannelCase{"HeCoHostedByteIsNoWidth", ies({htOp(36, 0x05), vhtOp(1, 42, 0), heOpCoHosted(3)}), 36, 80,
                    "36~48 P36", 5},
        ChannelCase{"HeVhtInfoIsNoWidth", ies({htOp(36, 0x05), vhtOp(1, 42, 0), heOpVhtInfo(1, 42, 0)}), 36, 80,
                    "36~48 P36", 5},
        ChannelCase{"Eht320CentredOnCcfs1", ies({heOp6g(0x01, 37, 0x03, 39, 47), ehtOp(4, 47, 63)}), 37, 320,
                    "33~93 P37", 1},
        ChannelCase{"Eht160BeatsVht80", ies({htOp(36, 0x05), vhtOp(1, 42, 0), ehtOp(3, 42, 50)}), 36, 160, "36~64 P36",
                    0},
        ChannelCase{"EhtWithoutInformationLeavesHe",
                    ies({heOp6g(0x01, 37, 0x02, 39), extension(106, {0x00, 0x11, 0x11, 0x11, 0x11})}), 37, 80,
                    "33~45 P37", 1},
        ChannelCase{"EhtUnknownWidthCode", ies({htOp(36, 0x05), ehtOp(6, 42, 0)}), 36, 40, "36(P)+40", 0},
        ChannelCase{"SixGhz40", ies({heOp6g(0x01, 37, 0x01)}), 37, 40, "37", 1},
        ChannelCase{"SixGhz40AboveFromCcfs0", ies({heOp6g(0x01, 9, 0x01, 11)}), 9, 40, "9(P)+13", 1},
        ChannelCase{"SixGhz40BelowFromCcfs0", ies({heOp6g(0x01, 13, 0x01, 11)}), 13, 40, "9+13(P)", 1},
        ChannelCase{"SixGhz40CentreNotBesideThePrimary", ies({heOp6g(0x01, 37, 0x01, 45)}), 37, 40, "37", 1},
        ChannelCase{"Eht40OnSixGhzFromItsCcfs0", ies({heOp6g(0x01, 37, 0x00, 37), ehtOp(1, 35, 0)}), 37, 40,
                    "33+37(P)", 1},
        ChannelCase{"HeWithout6GhzInfoLeavesVht", ies({htOp(36, 0x05), vhtOp(1, 42, 0), heOp(0x85)}), 36, 80,
                    "36~48 P36", -1},
        ChannelCase{"FirstHeColourWins", ies({heOp(0x07), heOp(0x09)}), 149, 20, "149", 7},
        ChannelCase{"ShortHeOperationHasNoColour", ies({extension(36, {0, 0, 0}), heOp(0x2A)}), 149, 20, "149", 42},
        ChannelCase{"ColourBits0To5", ies({heOp(0x7F)}), 149, 20, "149", 63}),
    [](const auto& info) { return std::string(info.param.name); });

// The HE Operation's width is the Control byte of its 6 GHz Operation
// Information, wherever the optional fields before it put that information.
TEST(HeOperationWidth, IsTheSixGhzControlWhereverTheOptionalFieldsPutIt) {
    // These constants are the three parameter bits that decide which optional fields come before
    // the 6 GHz Operation Information.
    constexpr uint8_t kVht = 0x40, kCoHosted = 0x80, kSixGhz = 0x02;  // parameter bits 14, 15 (byte 1), 17 (byte 2)
    const struct {
        uint8_t byte1, byte2;
        IeBytes optional;  // VHT Operation Information, Max Co-Hosted BSSID Indicator
    } layouts[] = {{0, kSixGhz, {}},
                   {kVht, kSixGhz, {1, 42, 0}},
                   {kCoHosted, kSixGhz, {3}},
                   {kVht | kCoHosted, kSixGhz, {1, 42, 50, 3}}};
    // Four layouts times five control values. 0x07 shows that only the low two bits choose the
    // width: 0x07 & 3 = 3 is 160 MHz.
    for (const auto& l : layouts) {
        for (const uint8_t control : {0, 1, 2, 3, 0x07}) {
            // The fixed part is three parameter bytes, colour byte 0x05, and the basic MCS set
            // 0xFC 0xFF. After any optional fields comes the 6 GHz information: primary 69,
            // control, centres 71 and 79, and minimum rate 6.
            IeBytes content{0, l.byte1, l.byte2, 0x05, 0xFC, 0xFF};
            content.insert(content.end(), l.optional.begin(), l.optional.end());
            content.insert(content.end(), {69, control, 71, 79, 6});
            const IeBytes bytes = extension(36, content);
            const EntryElements elements = readEntryElements(bytes);
            ASSERT_TRUE(elements.heOperation && elements.heOperation->sixGhz);
            EXPECT_EQ(elements.heOperation->sixGhz->control, control);
            // Example: control 2 indexes the table at 80, so the parsed width and channelWidth
            // must both be 80 in every layout.
            const int32_t expected = std::array<int32_t, 4>{20, 40, 80, 160}[control & 3];
            EXPECT_EQ(heOperationWidthMhz(*elements.heOperation), expected) << l.optional.size() << " " << int{control};
            EXPECT_EQ(channelWidth(elements), expected);
            // The colour comes from the fourth content byte, which comes before any optional
            // field, so it is 5 in every layout.
            EXPECT_EQ(bssColor(elements), 5);
        }
    }
}

// The VHT element sets the centre at 42, and each call passes its own width instead of the one the
// elements would give.
TEST(ChannelSpan, FollowsTheGivenWidth) {
    const IeBytes ht40Bytes = ies({htOp(36, 0x05), vhtOp(1, 42, 0)});
    const EntryElements ht40 = readEntryElements(ht40Bytes);
    // A width of 0 or below prints only the primary.
    EXPECT_EQ(chSpanText(ht40, 36, 0), "36");
    EXPECT_EQ(chSpanText(ht40, 36, -20), "36");
    EXPECT_EQ(chSpanText(ht40, 36, 40), "36(P)+40");
    EXPECT_EQ(chSpanText(ht40, 36, 80), "36~48 P36");
    // Wider spans keep the VHT centre 42: 160 gives 42 ± 14, so 28~56, and 320 gives 42 ± 30, so
    // 12~72.
    EXPECT_EQ(chSpanText(ht40, 36, 160), "28~56 P36");
    EXPECT_EQ(chSpanText(ht40, 36, 320), "12~72 P36");
    // A width outside the listed ones, here 100, prints the primary as both edges.
    EXPECT_EQ(chSpanText(ht40, 36, 100), "36~36 P36");
    // Without an HT Operation the scan's channel is the primary and 40 MHz has no side.
    const IeBytes noneBytes = ies({element(0, {'x'})});
    const EntryElements none = readEntryElements(noneBytes);
    // With no HT offset there is no side to add, so 40 MHz prints only the scan channel.
    EXPECT_EQ(chSpanText(none, 6, 40), "6");
    EXPECT_EQ(chSpanText(none, 1, 40), "1");
    // An HT Operation on channel 1 that points below gives a channel number below 1.
    const IeBytes belowBytes = ies({htOp(1, 0x07)});
    const EntryElements below = readEntryElements(belowBytes);
    // The secondary is taken four channel numbers below the primary without a lower bound, so 1 -
    // 4 gives -3.
    EXPECT_EQ(chSpanText(below, 1, 40), "-3+1(P)");
}

// Where the channel pictures draw an AP: the whole channel around the centre
// its elements name, edge to edge (5 MHz a channel number), primary marked.
struct ExtentCase {
    // Each row gives the IEs, the scan channel, the expected span text and the expected extent.
    const char* name;
    IeBytes ies;
    int32_t ch;
    const char* span;
    ChannelExtent extent;  // primary, centre, half span, second centre
};

class Extent : public ::testing::TestWithParam<ExtentCase> {};

// The extent's high minus low must equal width / 5 channel numbers. For example, 80 MHz around
// centre 42 with half span 8 runs from 34 to 50, which is 16.
TEST_P(Extent, CoversTheWholeChannelAroundItsCentre) {
    const ExtentCase& c = GetParam();
    const EntryElements elements = readEntryElements(c.ies);
    const int32_t width = channelWidth(elements);
    const ChannelSpan span = channelSpan(elements, c.ch, width);
    EXPECT_EQ(channelSpanText(span, width), c.span);
    EXPECT_EQ(channelExtent(span, c.ch, width), c.extent);
    EXPECT_EQ(channelExtent(span, c.ch, width).high() - channelExtent(span, c.ch, width).low(), width / 5);
}

// A 40 MHz channel is centred two numbers from its primary toward its secondary (1 above gives
// centre 3) with half span 4. 80+80 puts the second segment's centre, 106, in the last field,
// while the rest stays on the first segment. A wide channel with no centre stays centred on its
// primary.
INSTANTIATE_TEST_SUITE_P(
    Analysis, Extent,
    ::testing::Values(ExtentCase{"Ghz24At20", ies({htOp(6, 0x00)}), 6, "6", {6, 6, 2, 0}},
                      ExtentCase{"Ghz24At40Above", ies({htOp(1, 0x05)}), 1, "1(P)+5", {1, 3, 4, 0}},
                      ExtentCase{"Ghz24At40Below", ies({htOp(11, 0x07)}), 11, "7+11(P)", {11, 9, 4, 0}},
                      ExtentCase{"Ghz5At20", ies({htOp(36, 0x00)}), 36, "36", {36, 36, 2, 0}},
                      ExtentCase{"Ghz5At40Above", ies({htOp(36, 0x05)}), 36, "36(P)+40", {36, 38, 4, 0}},
                      ExtentCase{"Ghz5At40Below", ies({htOp(40, 0x07)}), 40, "36+40(P)", {40, 38, 4, 0}},
                      ExtentCase{"Ghz5At80", ies({htOp(36, 0x05), vhtOp(1, 42, 0)}), 36, "36~48 P36", {36, 42, 8, 0}},
                      ExtentCase{"Ghz5At80PrimaryAtTheTop", ies({htOp(48, 0x07), vhtOp(1, 42, 0)}), 48, "36~48 P48",
                                 {48, 42, 8, 0}},
                      ExtentCase{"Ghz5At160", ies({htOp(36, 0x05), vhtOp(1, 42, 50)}), 36, "36~64 P36",
                                 {36, 50, 16, 0}},
                      ExtentCase{"Ghz5At80Plus80", ies({htOp(36, 0x05), vhtOp(1, 42, 106)}), 36,
                                 "36~48+100~112 P36", {36, 42, 8, 106}},
                      ExtentCase{"Ghz6At20", ies({heOp6g(0x01, 37, 0x00, 37)}), 37, "37", {37, 37, 2, 0}},
                      ExtentCase{"Ghz6At40Above", ies({heOp6g(0x01, 9, 0x01, 11)}), 9, "9(P)+13", {9, 11, 4, 0}},
                      ExtentCase{"Ghz6At40Below", ies({heOp6g(0x01, 13, 0x01, 11)}), 13, "9+13(P)", {13, 11, 4, 0}},
                      ExtentCase{"Ghz6At80", ies({heOp6g(0x01, 37, 0x02, 39)}), 37, "33~45 P37", {37, 39, 8, 0}},
                      ExtentCase{"Ghz6At160", ies({heOp6g(0x01, 37, 0x03, 39, 47)}), 37, "33~61 P37",
                                 {37, 47, 16, 0}},
                      ExtentCase{"Ghz6At320", ies({heOp6g(0x01, 37, 0x03, 39, 47), ehtOp(4, 47, 63)}), 37,
                                 "33~93 P37", {37, 63, 32, 0}},
                      ExtentCase{"WideWithoutCentreStaysOnThePrimary", ies({htOp(100, 0x05), vhtOp(2, 0, 0)}), 100,
                                 "86~114 P100", {100, 100, 16, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Extent, WithoutElementsOrWidthIsOne20MhzChannelOnTheScanChannel) {
    // An empty span with a width of 0 or below is drawn as 20 MHz: half span 2 around the scan
    // channel.
    EXPECT_EQ(channelExtent(ChannelSpan{}, 44, 0), (ChannelExtent{44, 44, 2, 0}));
    EXPECT_EQ(channelExtent(ChannelSpan{}, 44, -20), (ChannelExtent{44, 44, 2, 0}));
    // Without a span, 40 and 80 MHz stay centred on the primary with half spans 4 and 8.
    EXPECT_EQ(channelExtent(ChannelSpan{}, 6, 40), (ChannelExtent{6, 6, 4, 0}));  // no side known: around the primary
    EXPECT_EQ(channelExtent(ChannelSpan{}, 36, 80), (ChannelExtent{36, 36, 8, 0}));
}

}  // namespace
}  // namespace nimbrela
