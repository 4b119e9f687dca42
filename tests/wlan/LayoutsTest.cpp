#include <gtest/gtest.h>

#include "wlan/ByteReader.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace layout;

TEST(Layouts, BssListPlacesFixedFieldsAndIesWhereTheDecoderReadsThem) {
    BssFields a;
    a.ssid = {'l', 'a', 'b'};
    a.bssid = {0x00, 0x1D, 0x73, 0x0A, 0xBB, 0xC4};
    a.rssiDbm = -61;
    a.centerFrequencyKhz = 5180000;
    a.ies = {0, 3, 'l', 'a', 'b'};
    BssFields b;
    b.ies = {11, 5, 1, 0, 2, 3, 4};
    const Buffer buf = encodeBssList({a, b});
    const Bytes bytes(buf);

    ASSERT_EQ(buf.size(), 8 + 2 * 360 + 5 + 7);
    EXPECT_EQ(readDword(bytes, 0), buf.size());
    EXPECT_EQ(readDword(bytes, 4), 2u);
    EXPECT_EQ(readDword(bytes, 8 + kBssSsidLength), 3u);
    EXPECT_EQ(macText(bytes, 8 + kBssBssid), "00:1D:73:0A:BB:C4");
    EXPECT_EQ(readLong(bytes, 8 + kBssRssi), -61);
    EXPECT_EQ(readDword(bytes, 8 + kBssCenterFrequency), 5180000u);
    const size_t secondBase = 8 + 360;
    const size_t ieStart = secondBase + readDword(bytes, secondBase + kBssIeOffset);
    EXPECT_EQ(readDword(bytes, secondBase + kBssIeSize), 7u);
    EXPECT_EQ(buf[ieStart], 11);
    EXPECT_EQ(buf[ieStart + 6], 4);
}

TEST(Layouts, QueryStructuresHaveTheirPublishedSizes) {
    EXPECT_EQ(encodeConnection({}).size(), 604u);
    EXPECT_EQ(encodeStatistics({}).size(), 224u);
    EXPECT_EQ(encodeInterfaceList({{}, {}}).size(), 8u + 2 * 532);
    EXPECT_EQ(encodeAuthCipherPairs({{}, {}, {}}).size(), 4u + 3 * 8);
    StatisticsFields s;
    s.unicast.decryptFailures = 0x100000002ull;
    EXPECT_DOUBLE_EQ(readQuad(Bytes(encodeStatistics(s)), 24 + 88), 4294967298.0);
}

}  // namespace
}  // namespace nimbrela
