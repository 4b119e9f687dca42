// Malformed IE areas: every routine stays inside the copy and falls back to its defaults.
#include <gtest/gtest.h>

#include <optional>

#include "analysis/ApEntryText.h"
#include "analysis/BssListDecoder.h"
#include "tests/analysis/EntryBytes.h"

namespace nimbrela {
namespace {

using namespace testing;

// The fixed fields put the entry on 5 GHz channel 36, where the cases' spans stand.
constexpr uint32_t kChannel36Khz = 5180000;

// One entry without IEs, then `tail` appended after it, with the IE offset and
// size fields set as given (read by the decoder as signed 32-bit values).
Buffer withIeArea(int64_t offset, int64_t size, const IeBytes& tail) {
    // The entry sits at offset 8, after the list header, and its IE offset and size fields are
    // overwritten; offsets count from the entry start, so 360 lands where tail begins. A negative
    // value wraps in the cast, -8 becoming 0xFFFFFFF8, which the decoder reads back as -8.
    Buffer copy = layout::encodeBssList({layout::BssFields{.centerFrequencyKhz = kChannel36Khz}});
    copy.insert(copy.end(), tail.begin(), tail.end());
    layout::putU32(copy, 8 + layout::kBssIeOffset, static_cast<uint32_t>(offset));
    layout::putU32(copy, 8 + layout::kBssIeSize, static_cast<uint32_t>(size));
    return copy;
}

struct MalformedCase {
    const char* name;
    int64_t offset;
    int64_t size;
    IeBytes tail;
    int32_t width;
    const char* span;
    const char* ieCap;
    const char* sec;
    ElementListEnd end;
};

class Malformed : public ::testing::TestWithParam<MalformedCase> {};

// In every case colour, station count, country and roaming stay at their defaults; width, span, IE
// capabilities, security and how the element walk ended vary by case.
TEST_P(Malformed, KeepsDefaults) {
    const MalformedCase& c = GetParam();
    const Buffer copy = withIeArea(c.offset, c.size, c.tail);
    const ApEntry f = decodeBssEntry(copy, 8);
    EXPECT_EQ(f.widthMhz, c.width);
    EXPECT_EQ(f.bssColor, 0);
    EXPECT_EQ(channelSpanText(f), c.span);
    EXPECT_EQ(f.ieCap, c.ieCap);
    EXPECT_EQ(securityText(f), c.sec);
    EXPECT_EQ(f.stationCount, -1);
    EXPECT_EQ(f.country, "");
    EXPECT_EQ(roamText(f), "-");
    EXPECT_EQ(f.elementCheck.end(), c.end);
}

// 8 + 360 is where tail starts in the copy.
constexpr int64_t kAfterEntry = 360;  // the IE area follows the entry's fixed part

// HT Operation, primary 44 with the secondary channel above (22 bytes).
const IeBytes kHtOperation44Above = [] {
    // Body byte 0 is primary channel 44; byte 1 = 5 sets the secondary-channel-above offset and
    // the any-width bit, giving 40 MHz and the span 44(P)+48.
    IeBytes e(24, 0);
    e[0] = 61, e[1] = 22, e[2] = 44, e[3] = 5;
    return e;
}();

// Width 0 means no IE area was read: a start outside the copy, at its end, negative or 0, or a
// size that is zero, negative or at least 0x80000000, which reads as negative. Width 20 means an
// area was walked without giving a width: an element running past the area ends Truncated, while a
// zero-length element of a handled ID or a cut extension ends Malformed and stops the walk, so the
// HT Operation after the bad HT Capabilities is never read. A size beyond the copy is cut to it,
// and a short RSN body inside a whole element still gives WPA2.
INSTANTIATE_TEST_SUITE_P(
    Analysis, Malformed,
    ::testing::Values(
        MalformedCase{"LengthPastTheEnd", kAfterEntry, 4, {61, 50, 36, 5}, 20, "36", "", "Open", ElementListEnd::Truncated},
        MalformedCase{"WalkStopsAtTheBadElement", kAfterEntry, 7, {45, 0, 61, 30, 44, 5, 0}, 20, "36", "", "Open",
                      ElementListEnd::Malformed},
        MalformedCase{"SizeBeyondTheCopyIsCut", kAfterEntry, 100000, kHtOperation44Above, 40, "44(P)+48", "", "Open",
                      ElementListEnd::Whole},
        MalformedCase{"SizeCutsAnElement", kAfterEntry, 3, {61, 2, 44, 5}, 20, "36", "", "Open", ElementListEnd::Truncated},
        MalformedCase{"StartsOutsideTheCopy", 5000, 4, {61, 2, 44, 5}, 0, "36", "", "Open", ElementListEnd::Whole},
        MalformedCase{"StartsAtTheEnd", kAfterEntry + 4, 4, {61, 2, 44, 5}, 0, "36", "", "Open", ElementListEnd::Whole},
        MalformedCase{"NegativeOffset", -8, 4, {61, 2, 44, 5}, 0, "36", "", "Open", ElementListEnd::Whole},
        MalformedCase{"NegativeSize", kAfterEntry, -1, {61, 2, 44, 5}, 0, "36", "", "Open", ElementListEnd::Whole},
        MalformedCase{"HugeUnsignedSize", kAfterEntry, 0x80000000, {61, 2, 44, 5}, 0, "36", "", "Open", ElementListEnd::Whole},
        MalformedCase{"ZeroSize", kAfterEntry, 0, {61, 2, 44, 5}, 0, "36", "", "Open", ElementListEnd::Whole},
        MalformedCase{"ZeroOffset", 0, 4, {61, 2, 44, 5}, 0, "36", "", "Open", ElementListEnd::Whole},
        MalformedCase{"OneByte", kAfterEntry, 1, {61}, 20, "36", "", "Open", ElementListEnd::Truncated},
        MalformedCase{"ZeroLengthElements",
                      kAfterEntry,
                      22,
                      {61, 0, 192, 0, 255, 0, 45, 0, 191, 0, 127, 0, 221, 0, 48, 0, 7, 0, 11, 0, 114, 0},
                      20,
                      "36",
                      "",
                      "Open",
                      ElementListEnd::Malformed},
        MalformedCase{"TruncatedExtensions",
                      kAfterEntry,
                      9,
                      {255, 1, 36, 255, 1, 35, 255, 1, 107},
                      20,
                      "36",
                      "",
                      "Open",
                      ElementListEnd::Malformed},
        MalformedCase{"TruncatedRsn", kAfterEntry, 11, {48, 9, 1, 0, 0, 0x0F, 0xAC, 4, 5, 0, 0}, 20, "36", "", "WPA2",
                      ElementListEnd::Whole}),
    [](const auto& info) { return std::string(info.param.name); });

// Bases inside the last 100 bytes, at and past the end, and at the largest size_t value all give
// an entry of defaults.
TEST(Malformed, EntryBaseOutsideTheCopy) {
    const Buffer copy = layout::encodeBssList({layout::BssFields{.ies = {61, 2, 44, 5}}});
    for (size_t base : {copy.size() - 100, copy.size(), copy.size() + 1000, size_t{0} - 1}) {
        const ApEntry f = decodeBssEntry(copy, base);
        EXPECT_EQ(f.widthMhz, 0);
        EXPECT_EQ(channelSpanText(f), "0");
        EXPECT_EQ(securityText(f), "Open");
        EXPECT_EQ(uptimeText(f), "0:00:00");
    }
}

// Cuts a copy with a rich entry at every length: each cut is its own exact-size
// buffer, so the sanitizers see any read past it.
TEST(Malformed, EveryCutOfARichEntry) {
    // The whole entry reaches 160 MHz, BSS colour 5, WPA3-SAE and all three roaming letters, so
    // the cuts remove real content.
    const IeBytes rich =
        ies({element(0, {'n', 'e', 't'}), element(7, {'J', 'P', 'X', 1, 13, 20}), element(11, {3, 0, 40, 0, 0}),
             element(45, IeBytes(26, 0xFF)),
             element(48, {1, 0, 0, 0x0F, 0xAC, 4, 1, 0, 0, 0x0F, 0xAC, 4, 1, 0, 0, 0x0F, 0xAC, 8}),
             element(54, {1, 2, 3}), element(61, {36, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), element(70, {1, 2, 3, 4, 5}), element(114, {'m'}),
             element(127, {0, 0, 8, 0, 0, 0, 0, 0, 0, 0x60}),
             element(191, {0xF0, 0x19, 0x08, 0x00, 0xFA, 0xFF, 0, 0, 0xFA, 0xFF, 0, 0}), element(192, {1, 42, 50, 0xFC, 0xFF}),
             element(221, {0x00, 0x50, 0xF2, 0x02, 1}), extension(35, IeBytes(21, 0x0C)),
             extension(36, {0, 0, 2, 5, 0xFC, 0xFF, 37, 3, 0, 0, 0}), extension(107, {0, 0})});
    const Buffer full = oneEntry(rich, layout::BssFields{.centerFrequencyKhz = kChannel36Khz}).copy;
    const ApEntry whole = decodeBssEntry(full, 8);
    EXPECT_EQ(whole.widthMhz, 160);
    EXPECT_EQ(whole.bssColor, 5);
    EXPECT_EQ(securityText(whole), "WPA3-SAE(AES)");
    EXPECT_EQ(roamText(whole), "kvr");
    EXPECT_EQ(whole.elementCheck.end(), ElementListEnd::Whole);
    // Each prefix, from empty to one byte short of the copy, is decoded at base 8; results must
    // stay within the known widths, a colour from -1 to 63 and non-empty texts.
    for (size_t length = 0; length < full.size(); ++length) {
        const Buffer cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        const ApEntry f = decodeBssEntry(cut, 8);
        EXPECT_TRUE(f.widthMhz == 0 || f.widthMhz == 20 || f.widthMhz == 40 || f.widthMhz == 80 || f.widthMhz == 160) << length;
        EXPECT_GE(f.bssColor, -1);
        EXPECT_LE(f.bssColor, 63);
        EXPECT_FALSE(securityText(f).empty());
        EXPECT_FALSE(roamText(f).empty());
        // The first 8 + 360 bytes hold only the list header and the fixed part, so a cut that
        // short reaches no IE.
        if (length <= 8 + 360) EXPECT_EQ(f.widthMhz, 0) << "no IE area in a cut of " << length;
    }
}

}  // namespace
}  // namespace nimbrela
