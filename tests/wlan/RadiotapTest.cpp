#include <gtest/gtest.h>

#include "FrameBuilder.h"
#include "wlan/capture/Dot11Frame.h"
#include "wlan/capture/Radiotap.h"

namespace nimbrela {
namespace {

using testing::Bytes;
using testing::operator+;
using testing::put16;
using testing::put32;

// A radiotap header from presence words and the data bytes after them; the
// length field covers everything.
Bytes header(std::initializer_list<uint32_t> words, const Bytes& data) {
    Bytes h{0, 0, 0, 0};
    for (uint32_t w : words) put32(h, w);
    h.insert(h.end(), data.begin(), data.end());
    h[2] = static_cast<uint8_t>(h.size());
    return h;
}

constexpr uint32_t kExt = 1u << 31, kNsRadiotap = 1u << 29, kNsVendor = 1u << 30;

struct RadiotapCase {
    const char* name;
    Bytes bytes;
    std::optional<uint32_t> freq;
    std::optional<int8_t> signal;
    size_t length;
};

class RadiotapFields : public ::testing::TestWithParam<RadiotapCase> {};

TEST_P(RadiotapFields, ReadsChannelAndSignalAtTheirAlignedOffsets) {
    const auto& c = GetParam();
    const auto info = parseRadiotap(c.bytes);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->freqMhz, c.freq);
    EXPECT_EQ(info->signalDbm, c.signal);
    EXPECT_EQ(info->headerLength, c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadiotapFields,
    ::testing::Values(
        // flags at 8, channel aligned to 10, signal at 14
        RadiotapCase{"FlagsChannelSignal", testing::radiotap(2437, -40), 2437, -40, 15},
        // TSFT (8 bytes, aligned to 8) first, channel at 16, signal at 20
        RadiotapCase{
            "TsftFirst",
            header({(1u << 0) | (1u << 3) | (1u << 5)}, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0x3c, 0x14, 0xa0, 0x00, 0xc4}),
            5180, -60, 21},
        // two radiotap namespaces (one per antenna): the first signal counts
        RadiotapCase{
            "SecondNamespace", header({(1u << 5) | kNsRadiotap | kExt, 1u << 5}, Bytes{0xd8, 0xb0}), {}, -40, 14},
        // three presence words: flags at 16, channel aligned to 18
        RadiotapCase{
            "ThreeWords",
            header({(1u << 1) | kNsRadiotap | kExt, kNsRadiotap | kExt, 1u << 3}, Bytes{0, 0, 0x99, 0x09, 0, 0}),
            2457,
            {},
            22},
        // a vendor namespace between two radiotap namespaces is stepped over by its skip length
        RadiotapCase{"VendorNamespace",
                     header({(1u << 5) | kNsVendor | kExt, 0x7 | kNsRadiotap | kExt, 1u << 3},
                            Bytes{0xce, 0,                       // signal at 16, pad
                                  0x00, 0x11, 0x22, 0x01, 3, 0,  // OUI, sub-namespace, skip 3
                                  0xaa, 0xbb, 0xcc, 0,           // vendor data, pad
                                  0x85, 0x16, 0, 0}),            // channel 5765 at 28
                     5765, -50, 32},
        // XChannel (aligned to 4) when there is no Channel field
        RadiotapCase{"XChannel", header({1u << 18}, Bytes{0, 0, 0, 0, 0x3c, 0x14, 36, 20}), 5180, {}, 16},
        // an unknown radiotap field ends the walk; what came before stays
        RadiotapCase{"UnknownFieldStops", header({(1u << 5) | kExt, 1u << 4}, Bytes{0xc4, 9, 9, 9}), {}, -60, 16},
        // a field that would pass the header's end is not read
        RadiotapCase{"FieldPastEnd", header({(1u << 5) | (1u << 3)}, Bytes{0x00, 0x00}), {}, {}, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Radiotap, RejectsWhatIsNotARadiotapHeader) {
    Bytes wrongVersion = testing::radiotap(2412, -30);
    wrongVersion[0] = 1;
    Bytes tooLong = testing::radiotap(2412, -30);
    tooLong[2] = 200;
    Bytes tooShort = testing::radiotap(2412, -30);
    tooShort[2] = 6;
    // the presence word says another follows, but the header ends
    const Bytes missingWord = header({kExt}, {});
    for (const Bytes& b : {wrongVersion, tooLong, tooShort, missingWord, Bytes{0, 0, 8}})
        EXPECT_FALSE(parseRadiotap(b).has_value());
}

TEST(Radiotap, ReportsFcsFlags) {
    EXPECT_TRUE(parseRadiotap(testing::radiotap(2412, -30, 0x10))->fcsAtEnd);
    EXPECT_TRUE(parseRadiotap(testing::radiotap(2412, -30, 0x40))->badFcs);
    const auto plain = parseRadiotap(testing::radiotap(2412, -30, 0));
    EXPECT_FALSE(plain->fcsAtEnd);
    EXPECT_FALSE(plain->badFcs);
}

TEST(Dot11Frame, ReadsBeaconsAndProbeResponses) {
    const Bytes ies = testing::ssidElement("Lab") + Bytes{0xdd, 0x09, 1};  // a cut element stays in the bytes
    const Bytes frame = testing::beaconFrame(testing::mac(0x10), ies, 8, 0x0102030405060708, 200, 0x1431);
    const auto beacon = parseBeaconFrame(frame);
    ASSERT_TRUE(beacon.has_value());
    EXPECT_FALSE(beacon->probeResponse);
    EXPECT_EQ(beacon->bssid[5], 0x10);
    EXPECT_EQ(beacon->tsfUs, 0x0102030405060708u);
    EXPECT_EQ(beacon->beaconIntervalTu, 200);
    EXPECT_EQ(beacon->capability, 0x1431);
    EXPECT_EQ(Bytes(beacon->ies.begin(), beacon->ies.end()), ies);

    EXPECT_TRUE(parseBeaconFrame(testing::beaconFrame(testing::mac(1), {}, 5))->probeResponse);

    // +HTC: the order bit adds a 4-byte HT Control field before the fixed fields
    Bytes htc = testing::beaconFrame(testing::mac(1), {}, 8, 0x55);
    htc[1] |= 0x80;
    htc.insert(htc.begin() + 24, {0, 0, 0, 0});
    const auto withHtc = parseBeaconFrame(htc);
    ASSERT_TRUE(withHtc.has_value());
    EXPECT_EQ(withHtc->tsfUs, 0x55u);
}

TEST(Dot11Frame, IgnoresOtherFrames) {
    Bytes probeRequest = testing::beaconFrame(testing::mac(1), {}, 4);
    Bytes data = testing::beaconFrame(testing::mac(1), {});
    data[0] = 0x08;  // type 2
    Bytes version1 = testing::beaconFrame(testing::mac(1), {});
    version1[0] |= 1;
    Bytes cut = testing::beaconFrame(testing::mac(1), {});
    cut.resize(30);  // inside the fixed fields
    for (const Bytes& b : {probeRequest, data, version1, cut, Bytes{0x80, 0}})
        EXPECT_FALSE(parseBeaconFrame(b).has_value());
}

}  // namespace
}  // namespace nimbrela
