#include <gtest/gtest.h>

#include <vector>

#include "wlan/ByteReader.h"

namespace nimbrela {
namespace {

TEST(ByteReader, NumbersAreLittleEndianAndZeroPastTheEnd) {
    const std::vector<uint8_t> b{0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x80, 0x34, 0x12};
    const Bytes bytes(b);
    EXPECT_EQ(readLong(bytes, 0), -2);
    EXPECT_EQ(readDword(bytes, 0), 0xFFFFFFFEu);
    EXPECT_EQ(readLong(bytes, 4), INT32_MIN + 2);
    EXPECT_EQ(readWord(bytes, 8), 0x1234);
    EXPECT_DOUBLE_EQ(readQuad(bytes, 0), 2147483650.0 * 4294967296.0 + 4294967294.0);
    // Reads that would pass the end, also with offsets near the size limit.
    EXPECT_EQ(readLong(bytes, 7), 0);
    EXPECT_EQ(readWord(bytes, 9), 0);
    EXPECT_DOUBLE_EQ(readQuad(bytes, 3), 0.0);
    EXPECT_EQ(readLong(bytes, SIZE_MAX - 1), 0);
    EXPECT_EQ(macText(bytes, 5), "");
    EXPECT_EQ(macText(bytes, SIZE_MAX), "");
    EXPECT_EQ(macText(bytes, 4), "02:00:00:80:34:12");
}

TEST(ByteReader, TextsStopAtTheEnd) {
    const std::vector<uint8_t> b{'a', 'b', 'c'};
    EXPECT_EQ(ansiText(b, 1, 5), "bc");
    EXPECT_EQ(ansiText(b, 3, 1), "");
    EXPECT_EQ(ansiText(b, SIZE_MAX, SIZE_MAX), "");

    struct Case {
        std::vector<uint8_t> bytes;
        size_t maxBytes;
        std::string text;
    };
    const Case wide[] = {
        {{'w', 0, 'i', 0, 0, 0, 'x', 0}, 8, "wi"},                  // stops at the zero unit
        {{'w', 0, 'i', 0, 'f'}, 5, "wi"},                           // one byte left over
        {{'w', 0, 'i', 0}, 2, "w"},                                 // the limit
        {{'w', 0}, 100, "w"},                                       // limit past the buffer
        {{0xA1, 0x30, 0x46, 0x30}, 4, "\xE3\x82\xA1\xE3\x81\x86"},  // ァう
        {{0x3D, 0xD8, 0x00, 0xDE}, 4, "\xF0\x9F\x98\x80"},          // surrogate pair
        {{0x3D, 0xD8, 'a', 0},
         4,
         "\xEF\xBF\xBD"
         "a"},  // lone high surrogate
        {{}, 10, ""},
    };
    for (const Case& c : wide) EXPECT_EQ(wideText(c.bytes, c.maxBytes), c.text);
}

}  // namespace
}  // namespace nimbrela
