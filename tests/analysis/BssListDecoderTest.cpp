// Decoding a scan result: the fixed fields of each entry, counts cut to what
// the bytes hold, the connected BSS, the radios of Multiple BSSID elements and
// the order by signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/ApEntryText.h"
#include "analysis/BssListDecoder.h"
#include "wlan/service/IeBuilder.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace layout;

// Wraps the bytes and the optional connected BSSID in ScanBytes with no source clock, so entries
// decoded through this helper carry no age.
std::vector<ApEntry> decoded(const Buffer& list, std::optional<MacAddress> connected = std::nullopt) {
    return decodeScan(ScanBytes{list, connected}, nullptr);
}

// An entry named "net" whose BSSID, signal and centre frequency vary by test; the default 2412000
// kHz is 2.4 GHz channel 1 in the frequency table below, and every other field keeps the BssFields
// default.
BssFields bss(Mac bssid, int32_t rssi = -60, uint32_t khz = 2412000) {
    BssFields b;
    b.ssid = {'n', 'e', 't'};
    b.bssid = bssid;
    b.rssiDbm = rssi;
    b.centerFrequencyKhz = khz;
    return b;
}

// Byte offset of entry i from the buffer start, since the fixed-size entries follow the list
// header back to back; with the 8-byte header and 360-byte entries that the size cases assume,
// entry 1 starts at 368.
size_t entryBase(size_t i) { return kBssListHeader + i * kBssEntrySize; }

// ---------------------------------------------------------------------------
// Fixed fields of one entry

struct ChannelCase {
    // The centre frequency written into the entry, with the band and channel the decoder must give
    // for it; every Unknown case expects channel 0, and frequencies under a band's first channel
    // give 0 or -1.
    uint32_t khz;
    Band band;
    int32_t ch;
};

// One entry written by hand at the offsets of the published WLAN_BSS_ENTRY,
// so the decoder is checked against the structure, not against the encoder.
TEST(DecodeScan, ReadsTheFieldsAtTheirPublishedOffsets) {
    // The buffer is the 8-byte list header, one 360-byte entry and 7 bytes of elements; the
    // element offset counts from the entry's start, so 360 puts the elements right after its fixed
    // fields.
    Buffer list(8 + 360 + 7, 0);
    const auto put32 = [&](size_t at, uint32_t v) { putU32(list, at, v); };
    // The total size equals the whole buffer, 375 bytes, so the count of one entry is not cut.
    put32(0, static_cast<uint32_t>(list.size()));  // dwTotalSize
    put32(4, 1);                                   // dwNumberOfItems
    const size_t e = 8;
    put32(e + 0, 3);  // uSSIDLength
    // The comma operator writes the three SSID bytes in one statement; the rest of the SSID field
    // stays zero.
    list[e + 4] = 'l', list[e + 5] = 'a', list[e + 6] = 'b';
    const uint8_t bssid[6] = {0x00, 0x1D, 0x73, 0x0A, 0xBB, 0xC4};
    std::copy(std::begin(bssid), std::end(bssid), list.begin() + e + 40);
    put32(e + 52, 10);                          // dot11BssPhyType: HE
    // The signed RSSI is stored as its two's-complement bit pattern, and the decoder must read it
    // back as -61.
    put32(e + 56, static_cast<uint32_t>(-61));  // lRssi
    put32(e + 60, 78);                          // uLinkQuality
    // 100 time units of 1024 µs each are 102.4 ms, which the decoder must report as 102 ms.
    putU16(list, e + 66, 100);                  // usBeaconPeriod
    // Read as microseconds this is 93,784 s, that is 1 day, 2 h, 3 min and 4 s; the uptime text
    // shows days, hours and minutes and drops the seconds.
    putU64(list, e + 72, 93'784'000'000ull);    // ullTimestamp: 1 day 2:03
    // Bit 0 is ESS and bit 4 is privacy; with privacy set and no RSN or WPA element among the IEs,
    // the security text is "WEP".
    putU16(list, e + 88, 0x0011);               // usCapabilityInformation: ESS, privacy
    put32(e + 92, 5180000);                     // ulChCenterFrequency
    put32(e + 352, 360);                        // ulIeOffset
    put32(e + 356, 7);                                // ulIeSize
    // Element ID 11 with length 5: station count 7 as a little-endian word, utilisation 51 of 255,
    // which is exactly 20 %, then two bytes of admission capacity.
    const uint8_t load[7] = {11, 5, 7, 0, 51, 0, 0};  // BSS Load: 7 stations, 20 %
    std::copy(std::begin(load), std::end(load), list.begin() + e + 360);

    const std::vector<ApEntry> entries = decoded(list);
    ASSERT_EQ(entries.size(), 1u);
    const ApEntry& r = entries[0];
    EXPECT_EQ(r.ssid, "lab");
    EXPECT_EQ(r.bssid.text(), "00:1D:73:0A:BB:C4");
    EXPECT_EQ(r.phy, "11ax");
    EXPECT_EQ(r.rssiDbm, -61);
    EXPECT_EQ(r.qualityPercent, 78);
    EXPECT_EQ(r.beaconIntervalMs, 102);
    EXPECT_EQ(uptimeText(r), "1:02:03");
    EXPECT_EQ(r.capabilityInfo, 0x0011);
    EXPECT_EQ(securityText(r), "WEP");
    EXPECT_EQ(r.band, Band::Ghz5);
    EXPECT_EQ(r.channel, 36);
    EXPECT_EQ(r.stationCount, 7);
    EXPECT_EQ(r.channelUtilisationPercent, 20);
}

// The expected values trace as follows: 2.4 GHz channels are (kHz − 2407000) / 5000 with the
// remainder dropped, so 2500999 gives 18 and 2400000 gives −1; 5 GHz channels are (kHz − 5000000)
// / 5000, so 5934999 gives 186; 5935000 to 5935999 is 6 GHz channel 2, yet 5936000 to 5944999 fall
// back to 5 GHz numbering; from 5945000 the channel is (kHz − 5950000) / 5000, so 5945000 gives −1
// and 7125000 gives 235.
TEST(DecodeScan, BandAndChannelFollowTheFrequencyTable) {
    constexpr Band k24 = Band::Ghz2_4, k5 = Band::Ghz5, k6 = Band::Ghz6, kNone = Band::Unknown;
    const ChannelCase cases[] = {
        {2412000, k24, 1},      {2437000, k24, 6},   {2484000, k24, 14},  {2400000, k24, -1},  {2405000, k24, 0},
        {2500999, k24, 18},     {5180000, k5, 36},   {5000000, k5, 0},    {5934999, k5, 186},  {5935000, k6, 2},
        {5935999, k6, 2},       {5936000, k5, 187},  {5944999, k5, 188},  {5945000, k6, -1},   {5955000, k6, 1},
        {7125000, k6, 235},     {7126000, kNone, 0}, {4900000, kNone, 0}, {2399999, kNone, 0}, {0, kNone, 0},
        {0xFFFFFFFF, kNone, 0},
    };
    for (const ChannelCase& c : cases) {
        // Each case encodes a single entry at its frequency; the BSSID plays no part here.
        const std::vector<ApEntry> entries = decoded(encodeBssList({bss({2, 0, 0, 0, 0, 1}, -60, c.khz)}));
        ASSERT_EQ(entries.size(), 1u) << c.khz;
        EXPECT_EQ(entries[0].band, c.band) << c.khz;
        EXPECT_EQ(entries[0].channel, c.ch) << c.khz;
    }
}

struct SsidCase {
    // Label printed with each failure so the failing case can be told apart.
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t lengthField;  // written over the length the encoder put
    std::string expected;
};

// The length field is held to 0..32 before any byte is read, and an empty result reads as hidden;
// control codes and NUL become dots; the bytes are tried as UTF-8, then as Shift-JIS, and when
// neither fits each byte becomes the character of the same value, so 0xFF comes out as the two
// UTF-8 bytes C3 BF.
TEST(DecodeScan, SsidTextFromLengthAndBytes) {
    const std::vector<uint8_t> forty(40, 'a');
    const SsidCase cases[] = {
        {"plain", {'l', 'a', 'b'}, 3, "lab"},
        {"hidden", {}, 0, "(ステルス)"},
        {"negative length reads as hidden", {'x'}, -1, "(ステルス)"},
        {"length 40 reads 32 bytes", forty, 40, std::string(32, 'a')},
        {"huge length reads 32 bytes", forty, 0x7FFFFFFF, std::string(32, 'a')},
        {"zero bytes show as dots", {0, 0, 0}, 3, "..."},
        {"control codes become dots", {'a', 0x09, 'b', 0x1F}, 4, "a.b."},
        {"UTF-8 Japanese", {0xE3, 0x81, 0x82, 0xE3, 0x81, 0x84}, 6, "あい"},
        {"Shift-JIS Japanese", {0x82, 0xA0, 0x82, 0xA2}, 4, "あい"},
        {"neither: byte for byte",
         {0xFF, 'A'},
         2,
         "\xC3\xBF"
         "A"},
    };
    for (const SsidCase& c : cases) {
        BssFields b = bss({2, 0, 0, 0, 0, 1});
        b.ssid = c.bytes;
        Buffer list = encodeBssList({b});
        // The length is overwritten after encoding so that it can disagree with the bytes the
        // encoder stored; the cast keeps the bit pattern of −1 and of 0x7FFFFFFF.
        putU32(list, entryBase(0) + kBssSsidLength, static_cast<uint32_t>(c.lengthField));
        const std::vector<ApEntry> entries = decoded(list);
        ASSERT_EQ(entries.size(), 1u) << c.what;
        EXPECT_EQ(ssidText(entries[0]), c.expected) << c.what;
    }
}

TEST(DecodeScan, FixedFieldsDecodeWithClampsAndPhyNames) {
    struct Case {
        uint32_t phy;
        const char* name;
    };
    // Types 1 to 11 have names, while 0, 12 and a value with only the top bit set all give "?".
    const Case phys[] = {{0, "?"},     {1, "FHSS"},  {2, "DSSS"}, {3, "IR"},        {4, "11a"},
                         {5, "11b"},   {6, "11g"},   {7, "11n"},  {8, "11ac"},      {9, "11ad"},
                         {10, "11ax"}, {11, "11be"}, {12, "?"},   {0x80000000, "?"}};
    for (const Case& c : phys) EXPECT_EQ(phyTypeName(c.phy), c.name) << c.phy;

    BssFields strong = bss({0x00, 0x1d, 0x73, 0x0a, 0xbb, 0xc4}, -42, 5180000);
    strong.phyType = kPhyHe;
    // A link quality of 150 must come out clamped to 100.
    strong.linkQuality = 150;
    BssFields weak = bss({0x02, 0, 0, 0, 0, 1}, -91);
    Buffer list = encodeBssList({strong, weak});
    // The second entry's quality becomes the pattern 0xFFFFFFFB, which must come out as 0, not
    // 100.
    putU32(list, entryBase(1) + kBssLinkQuality, static_cast<uint32_t>(-5));
    const std::vector<ApEntry> entries = decoded(list);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].bssid.text(), "00:1D:73:0A:BB:C4");
    EXPECT_EQ(entries[0].phy, "11ax");
    EXPECT_EQ(entries[0].rssiDbm, -42);
    EXPECT_EQ(entries[0].qualityPercent, 100);
    EXPECT_EQ(entries[1].rssiDbm, -91);
    EXPECT_EQ(entries[1].qualityPercent, 0);
    // No connected BSSID was given, so no entry may be marked connected.
    EXPECT_FALSE(entries[0].connected);
}

// A source without a signal reading gives an entry without one, below every measured entry.
TEST(DecodeScan, AnEntryWithoutAReadingHasNoRssiAndSortsLast) {
    // The signal is set to −100 and then cleared, so the entry carries no reading at all; a
    // missing reading sorted as any number at or above −95 would wrongly come first.
    BssFields silent = bss({0x02, 0, 0, 0, 0, 7}, -100);
    silent.rssiDbm.reset();
    std::vector<ApEntry> entries = decoded(encodeBssList({silent, bss({0x02, 0, 0, 0, 0, 1}, -95)}));
    ASSERT_EQ(entries.size(), 2u);
    // The decoder keeps scan order, so the entry without a reading is still first until sorted.
    EXPECT_EQ(entries[0].rssiDbm, std::nullopt);
    sortByRssi(entries);
    EXPECT_EQ(entries[0].rssiDbm, -95);
    EXPECT_EQ(entries[1].rssiDbm, std::nullopt);
    EXPECT_EQ(entries[1].bssid.text(), "02:00:00:00:00:07");
}

// ---------------------------------------------------------------------------
// Sizes and counts

struct SizeCase {
    const char* what;
    int entries;         // entries encoded
    int64_t countField;  // -1000 keeps the encoder's count
    int64_t totalField;  // -1000 keeps the encoder's size
    int64_t cutTo;       // -1 keeps the whole buffer, else the buffer is cut to this many bytes
    // Number of records the decode must return.
    int expected;
};

// The decoded count is the header count read as signed, capped by the whole entries that fit in
// the smaller of the total-size field and the bytes that arrived: 8 + 360 + 359 bytes hold one
// entry, 0x80000000 reads as negative and gives 0, and a total of 100000 over 548 arrived bytes
// still yields one entry.
TEST(DecodeScan, CountIsCutToWhatTheBufferHolds) {
    constexpr int64_t keep = -1000;
    const SizeCase cases[] = {
        {"well formed", 3, keep, keep, -1, 3},
        {"header says 5, size holds 3", 3, 5, keep, -1, 3},
        {"count 0", 2, 0, keep, -1, 0},
        {"negative count", 2, -1, keep, -1, 0},
        {"count 2^31", 2, 0x80000000LL, keep, -1, 0},
        {"huge positive count", 2, 0x7FFFFFFF, keep, -1, 2},
        {"header plus exactly one entry", 1, keep, 368, -1, 1},
        {"one byte short of one entry", 1, keep, 367, -1, 0},
        {"total size 0", 2, keep, 0, -1, 0},
        {"second entry one byte short", 2, keep, 8 + 360 + 359, -1, 1},
        {"total size claims more than arrived", 3, keep, 100000, -1, 3},
        {"total size claims more, bytes for 1.5 entries", 2, keep, 100000, 8 + 540, 1},
        {"buffer of 4 bytes", 1, keep, keep, 4, 0},
        {"empty buffer", 1, keep, keep, 0, 0},
        {"count fits but entries lack", 2, 2, 8 + 360, -1, 1},
    };
    for (const SizeCase& c : cases) {
        std::vector<BssFields> fields;
        for (int i = 0; i < c.entries; ++i) fields.push_back(bss({2, 0, 0, 0, 0, static_cast<uint8_t>(i)}));
        Buffer list = encodeBssList(fields);
        // The count goes in as a 32-bit pattern, so −1 becomes 0xFFFFFFFF and 2^31 becomes its top
        // bit alone.
        if (c.countField != keep) putU32(list, 4, static_cast<uint32_t>(c.countField));
        if (c.totalField != keep) putU32(list, 0, static_cast<uint32_t>(c.totalField));
        // The cut comes after the header is written, so the header can claim more bytes than the
        // buffer now holds.
        if (c.cutTo >= 0) list.resize(static_cast<size_t>(c.cutTo));
        EXPECT_EQ(decoded(list).size(), static_cast<size_t>(c.expected)) << c.what;
    }
}

// Any bytes, any length, any count and any IE offset or size: never a crash or
// a read out of bounds (the sanitizers watch), and never more records than fit.
TEST(DecodeScan, MalformedBuffersNeverReadOutOfBounds) {
    BssFields withIes = bss({2, 0, 0, 0, 0, 0x56});
    // A Multiple BSSID element with one profile, and a BSS Load element.
    withIes.ies = {71, 10, 2, 0, 7, 0, 1, 'x', 85, 1, 3, 0, 11, 5, 1, 0, 2, 3, 4};
    // A plain second entry follows, so a bad IE area in entry 0 must not disturb the decoding of
    // entry 1.
    const Buffer good = encodeBssList({withIes, bss({2, 0, 0, 0, 0, 1})});

    struct IeCase {
        const char* what;
        uint32_t offset;
        uint32_t size;
    };
    const IeCase ieCases[] = {
        {"offset 0", 0, 19},
        {"size 0", 728, 0},
        {"offset past the end", 100000, 19},
        {"offset at the end", static_cast<uint32_t>(good.size() - entryBase(0)), 19},
        {"offset into the header", static_cast<uint32_t>(-8), 19},
        {"huge offset", 0xFFFFFFFF, 0xFFFFFFFF},
        {"offset 2^31", 0x80000000, 16},
        {"huge size", 728, 0xFFFFFFFF},
        {"offset plus size wraps 32 bits", 728, 0xFFFFFFF0},
        {"area inside the fixed fields", 1, 400},
        {"area that ends mid-element", 728, 5},
        {"last byte only", static_cast<uint32_t>(good.size() - entryBase(0) - 1), 1},
    };
    for (const IeCase& c : ieCases) {
        Buffer list = good;
        // Only the first entry's IE offset and size are overwritten; its fixed fields and the
        // second entry stay intact.
        putU32(list, entryBase(0) + kBssIeOffset, c.offset);
        putU32(list, entryBase(0) + kBssIeSize, c.size);
        const size_t n = decoded(list).size();
        // Both scanned entries must survive whatever the IE fields say, and at most the one
        // announced radio may be added to them.
        EXPECT_GE(n, 2u) << c.what;
        EXPECT_LE(n, 3u) << c.what;
    }

    // Random buffers, and random damage to a good one, from a fixed seed.
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        Buffer list;
        // Even rounds use fully random bytes, up to 1999 of them, under a header whose total size
        // is the true length every sixth round and random otherwise, with a count of 0 to 7.
        if (round % 2 == 0) {
            list.resize(random() % 2000);
            for (auto& b : list) b = static_cast<uint8_t>(random());
            if (list.size() >= 8) {
                putU32(list, 0, static_cast<uint32_t>(round % 3 == 0 ? list.size() : random()));
                putU32(list, 4, static_cast<uint32_t>(random() % 8));
            }
        } else {
            // Odd rounds take the well-formed two-entry buffer and overwrite eight random bytes;
            // rounds 1, 11, 21 and so on also cut it to a random shorter length.
            list = good;
            for (int k = 0; k < 8; ++k) list[random() % list.size()] = static_cast<uint8_t>(random());
            if (round % 5 == 1) list.resize(random() % list.size());
        }
        const std::vector<ApEntry> entries = decoded(list);
        const size_t n = entries.size();
        // The same cap the decoder applies: the header's total size, never beyond the bytes
        // present, and 0 when even the 8-byte header is incomplete.
        const size_t total = list.size() < 8 ? 0 : std::min<size_t>(readDword(list, 0), list.size());
        // Whole entries that fit after the header; a total of 1000 gives (1000 − 8) / 360 = 2.
        const size_t fits = total < 368 ? 0 : (total - 8) / 360;
        // Each record that fits may announce a bounded number of hidden radios.
        EXPECT_LE(n, fits * 257) << round;
        for (const ApEntry& e : entries) {
            // Whatever the bytes, the quality percentage stays within 0..100.
            EXPECT_GE(e.qualityPercent, 0);
            EXPECT_LE(e.qualityPercent, 100);
        }
    }
}

// ---------------------------------------------------------------------------
// The connected BSS

TEST(DecodeScan, ConnectedIsTheEntryWithTheConnectedBssid) {
    // The two entries differ only in the last BSSID octet, so a match must compare that octet too.
    const Buffer list = encodeBssList({bss({0x00, 0x1d, 0x73, 0, 0, 1}), bss({0x00, 0x1d, 0x73, 0, 0, 2})});
    struct Case {
        const char* what;
        std::optional<MacAddress> connected;
        bool secondConnected;
    };
    const Case cases[] = {
        {"the second", MacAddress{0x00, 0x1d, 0x73, 0, 0, 2}, true},
        {"another BSS", MacAddress{0x00, 0x1d, 0x73, 0, 0, 3}, false},
        {"no connection", std::nullopt, false},
    };
    for (const Case& c : cases) {
        const std::vector<ApEntry> entries = decoded(list, c.connected);
        ASSERT_EQ(entries.size(), 2u) << c.what;
        // The first entry matches none of the BSSIDs given, so it is never marked connected.
        EXPECT_FALSE(entries[0].connected) << c.what;
        EXPECT_EQ(entries[1].connected, c.secondConnected) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Multiple BSSID expansion

// Builds a Multiple BSSID element: MaxBSSID indicator m, then subelements.
std::vector<uint8_t> mbssidElement(uint8_t m, const std::vector<std::vector<uint8_t>>& subelements) {
    std::vector<uint8_t> body{m};
    for (const auto& s : subelements) body.insert(body.end(), s.begin(), s.end());
    std::vector<uint8_t> element{71, static_cast<uint8_t>(body.size())};
    element.insert(element.end(), body.begin(), body.end());
    return element;
}

// A Nontransmitted BSSID Profile subelement holding the given elements.
std::vector<uint8_t> profile(const std::vector<std::vector<uint8_t>>& elements) {
    std::vector<uint8_t> body;
    for (const auto& e : elements) body.insert(body.end(), e.begin(), e.end());
    std::vector<uint8_t> sub{0, static_cast<uint8_t>(body.size())};
    sub.insert(sub.end(), body.begin(), body.end());
    return sub;
}

// SSID element, ID 0; an empty name gives a zero-length element, and a 33-byte name still fits in
// the length byte.
std::vector<uint8_t> ssidElement(const std::string& name) {
    std::vector<uint8_t> e{0, static_cast<uint8_t>(name.size())};
    e.insert(e.end(), name.begin(), name.end());
    return e;
}

// Multiple BSSID-Index element: ID 85, length 1, then the index.
std::vector<uint8_t> indexElement(uint8_t k) { return {85, 1, k}; }

struct MbssidCase {
    const char* what;
    // BSSID of the scanned entry that carries the element; every derived BSSID comes from it.
    Mac transmitter;
    std::vector<uint8_t> ies;
    std::vector<std::pair<std::string, std::string>> added;  // bssid, ssid
};

// A derived BSSID keeps the transmitter's upper bits and replaces its low m bits with (low m bits
// + index) mod 2^m. With m 2, 0x56 has low bits 2, and index 3 gives (2 + 3) mod 4 = 1, so 0x55.
// With m 3, 0x56 has low bits 6, and index 1 gives 7, so 0x57. With m 8, 0xFE + 3 wraps to 0x01.
// Index 4 under m 2 lands back on 0x56, the transmitter itself, so nothing is added.
TEST(DecodeScan, MultipleBssidAddsTheAnnouncedRadios) {
    const Mac tx{0x02, 0x11, 0x22, 0x33, 0x44, 0x56};
    const std::string longName(33, 'n');
    const MbssidCase cases[] = {
        {"m 2, index 3 wraps in the low two bits",
         tx,
         mbssidElement(2, {profile({ssidElement("guest"), indexElement(3)})}),
         {{"02:11:22:33:44:55", "guest"}}},
        {"m 8 uses the whole octet",
         {2, 0, 0, 0, 0, 0xFE},
         mbssidElement(8, {profile({ssidElement("a"), indexElement(3)})}),
         {{"02:00:00:00:00:01", "a"}}},
        {"no SSID element", tx, mbssidElement(3, {profile({indexElement(1)})}), {{"02:11:22:33:44:57", "(MBSSID)"}}},
        {"empty SSID is hidden",
         tx,
         mbssidElement(3, {profile({ssidElement(""), indexElement(1)})}),
         {{"02:11:22:33:44:57", "(ステルス)"}}},
        {"SSID longer than 32 gives no name",
         tx,
         mbssidElement(3, {profile({ssidElement(longName), indexElement(1)})}),
         {{"02:11:22:33:44:57", "(MBSSID)"}}},
        {"two profiles",
         tx,
         mbssidElement(2, {profile({ssidElement("b"), indexElement(1)}), profile({ssidElement("c"), indexElement(2)})}),
         {{"02:11:22:33:44:57", "b"}, {"02:11:22:33:44:54", "c"}}},
        {"same index twice adds once",
         tx,
         mbssidElement(2, {profile({ssidElement("b"), indexElement(1)}), profile({ssidElement("c"), indexElement(1)})}),
         {{"02:11:22:33:44:57", "b"}}},
        {"derived BSSID is the transmitter itself", tx, mbssidElement(2, {profile({indexElement(4)})}), {}},
        {"m 0", tx, mbssidElement(0, {profile({indexElement(1)})}), {}},
        {"m 9", tx, mbssidElement(9, {profile({indexElement(1)})}), {}},
        {"index 0", tx, mbssidElement(2, {profile({ssidElement("z"), indexElement(0)})}), {}},
        {"index element of length 0", tx, mbssidElement(2, {profile({ssidElement("z"), {85, 0}})}), {}},
        {"other subelement id", tx, mbssidElement(2, {{221, 3, 85, 1, 1}}), {}},
        {"profile of length 1", tx, mbssidElement(2, {{0, 1, 0}}), {}},
        {"element of length 0", tx, {71, 0}, {}},
        {"subelement passing the body's end", tx, mbssidElement(2, {{0, 200, 85, 1, 1}}), {}},
        {"element passing the IE area", tx, {71, 30, 2, 0, 3, 85, 1, 1}, {}},
        {"profile element passing the profile", tx, mbssidElement(2, {{0, 3, 85, 2, 1}}), {}},
    };
    for (const MbssidCase& c : cases) {
        BssFields t = bss(c.transmitter, -50);
        t.ies = c.ies;
        // A neighbour that the derived BSSID of "02:11:22:33:44:54" would not hit.
        const Buffer list = encodeBssList({t, bss({2, 0x99, 0, 0, 0, 1}, -70)});
        const std::vector<ApEntry> entries = decoded(list);
        // Added records follow both scanned entries, in profile order, and a repeated index adds
        // no second record.
        ASSERT_EQ(entries.size(), 2 + c.added.size()) << c.what;
        for (size_t k = 0; k < c.added.size(); ++k) {
            const ApEntry& e = entries[2 + k];
            EXPECT_EQ(e.bssid.text(), c.added[k].first) << c.what;
            EXPECT_EQ(ssidText(e), c.added[k].second) << c.what;
            // An added radio takes the transmitter's signal, −50, not the neighbour's −70.
            EXPECT_EQ(e.rssiDbm, -50) << c.what;
            // With no BSS Load of its own, an added radio reports −1 for both stations and
            // utilisation.
            EXPECT_EQ(e.stationCount, -1) << c.what;
            EXPECT_EQ(e.channelUtilisationPercent, -1) << c.what;
            EXPECT_FALSE(e.connected) << c.what;
        }
    }
}

TEST(DecodeScan, MultipleBssidSkipsListedRadiosAndLooksOnlyAtScannedOnes) {
    // The derived 02:11:22:33:44:55 is already in the scan (in other case): nothing added.
    BssFields t = bss({0x02, 0x11, 0x22, 0x33, 0x44, 0x56});
    t.ies = mbssidElement(2, {profile({ssidElement("x"), indexElement(3)})});
    // The derived :55 is already scanned as an entry of its own, so it is not listed twice.
    EXPECT_EQ(decoded(encodeBssList({t, bss({0x02, 0x11, 0x22, 0x33, 0x44, 0x55})})).size(), 2u);
    // An appended record carries the same elements; were it examined again, index 1
    // under m 2 would add :55, :56 ... in a chain. Only the scanned record counts.
    BssFields chain = bss({0x02, 0, 0, 0, 0, 0x54});
    chain.ies = mbssidElement(2, {profile({indexElement(1)})});
    // The chain entry is the connected one; under m 2 its low bits 0 plus index 1 give :55.
    const std::vector<ApEntry> entries = decoded(encodeBssList({chain}), MacAddress{0x02, 0, 0, 0, 0, 0x54});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].connected);
    EXPECT_EQ(entries[1].bssid.text(), "02:00:00:00:00:55");
    // The derived radio is not marked connected, though it comes from the connected entry.
    EXPECT_FALSE(entries[1].connected);
}

// ---------------------------------------------------------------------------
// Sorting

TEST(DecodeScan, AgeIsTheSourceClockLessEachEntrysHostTimestamp) {
    // 2^32 + 50,000,000 ticks of 100 ns lie above 32 bits, so a clock or an age held in 32 bits
    // would fail these cases.
    constexpr uint64_t kNow = 0x1'0000'0000 + 50'000'000;  // past 32 bits, in 100 ns units
    struct Case {
        const char* what;
        uint64_t heard;
        int64_t ageMs;
    } cases[] = {
        {"heard at the read", kNow, 0},
        {"5 s before", kNow - 50'000'000, 5000},
        {"a fraction of a millisecond rounds down", kNow - 19'999, 1},
        {"a stamp after the read counts as now", kNow + 10'000'000, 0},
        {"the clock's start", 0, static_cast<int64_t>(kNow / 10'000)},
    };
    // The age in milliseconds is (clock − stamp) / 10,000 with the remainder dropped: 19,999 ticks
    // are 1.9999 ms and give 1, and a stamp of 0 gives 4,344,967,296 / 10,000 = 434,496 ms.
    for (const Case& c : cases) {
        BssFields b = bss({2, 0, 0, 0, 0, 1});
        // The time the entry was heard, in the same 100 ns ticks as the clock.
        b.hostTimestamp = c.heard;
        const Buffer list = encodeBssList({b});
        // The third member of ScanBytes is the source's clock at the read, and only with it does
        // the decoder fill lastSeen.
        const std::vector<ApEntry> aged = decodeScan(ScanBytes{list, std::nullopt, kNow}, nullptr);
        ASSERT_EQ(aged.size(), 1u) << c.what;
        EXPECT_EQ(aged[0].lastSeen, std::chrono::milliseconds(c.ageMs)) << c.what;
        // Without the source's clock no age is known.
        EXPECT_EQ(decoded(list)[0].lastSeen, std::nullopt) << c.what;
    }
}

// Equal signals keep scan order: −50 for b and e, then −60 for a and c, then −70 for d gives
// "beacd".
TEST(SortByRssi, StrongestFirstAndEqualValuesKeepScanOrder) {
    struct Case {
        std::vector<int32_t> rssi;
        std::string expectedOrder;  // record i is named 'a' + i
    };
    const Case cases[] = {
        {{-60, -50, -60, -70, -50}, "beacd"}, {{-60, -60}, "ab"}, {{-90, -80, -70}, "cba"}, {{}, ""}, {{-40}, "a"},
    };
    for (const Case& c : cases) {
        // Default entries with only an SSID letter and a signal set, so the order depends on the
        // signal alone.
        std::vector<ApEntry> entries(c.rssi.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            entries[i].ssid = std::string(1, static_cast<char>('a' + i));
            entries[i].rssiDbm = c.rssi[i];
        }
        sortByRssi(entries);
        std::string order;
        for (const ApEntry& e : entries) order += e.ssid;
        EXPECT_EQ(order, c.expectedOrder);
    }
}

// ---------------------------------------------------------------------------
// Decoding scan after scan with what the last scan's elements gave

BssFields withIes(BssFields b, const IeBuilder& ies, uint16_t capability = 0x0011) {
    b.ies.assign(ies.bytes().begin(), ies.bytes().end());
    b.capability = capability;
    return b;
}

// The ScanDecoder is kept across all steps while decodeScan starts fresh each time, so nothing
// carried over from an earlier scan may show: the steps change elements, channel and privacy, drop
// an entry and bring it back, list one BSSID twice and hear nothing.
TEST(ScanDecoder, GivesWhatAFreshDecodeGivesScanAfterScan) {
    const Mac a{2, 0, 0, 0, 0, 0x10}, b{2, 0, 0, 0, 0, 0x20}, c{2, 0, 0, 0, 0, 0x30};
    // Elements of a PSK network whose BSS Load carries the given station count, so a change of
    // load alters only that element.
    const auto psk = [](uint16_t stations) {
        IeBuilder ies;
        ies.ssid("net").rsn(ieb::RsnParams::psk()).bssLoad(stations, 40);
        return ies;
    };
    IeBuilder announcing;
    // Announces one more radio through a Multiple BSSID element, so the steps that include b also
    // decode a derived record.
    announcing.ssid("net").rsn(ieb::RsnParams::sae()).multipleBssid(2, {{std::vector<uint8_t>{'g'}, 1}});
    IeBuilder wide;
    // A different set of elements for b's return on 5 GHz, so a decoder that reused b's old
    // elements would disagree.
    wide.ssid("net").htOperation(36, ieb::ht::kSecondaryAbove, true);
    struct Step {
        const char* what;
        std::vector<BssFields> scan;
    };
    const Step steps[] = {
        {"first scan", {withIes(bss(a), psk(5)), withIes(bss(b, -70), announcing), bss(c, -80)}},
        {"the same elements, other signals",
         {withIes(bss(a, -50), psk(5)), withIes(bss(b, -72), announcing), bss(c, -81)}},
        {"a's load changed, b moved channel, c turned privacy on",
         {withIes(bss(a), psk(9)), withIes(bss(b, -70, 2437000), announcing), withIes(bss(c), IeBuilder(), 0x0011)}},
        {"b gone", {withIes(bss(a), psk(9)), withIes(bss(c), IeBuilder(), 0x0011)}},
        {"b back with other elements", {withIes(bss(b, -70, 5180000), wide), withIes(bss(a), psk(9))}},
        {"a listed twice with different elements", {withIes(bss(a), psk(9)), withIes(bss(a, -75), psk(3))}},
        {"nothing heard", {}},
        {"a again", {withIes(bss(a), psk(9))}},
    };
    ScanDecoder decoder;
    for (const Step& step : steps) {
        // Every step uses the same connected BSSID and the same source clock, so only the scans
        // themselves differ.
        const ScanBytes scan{encodeBssList(step.scan), MacAddress(a), uint64_t{50'000'000}};
        // The whole decoded vectors must be equal, derived records and their order included.
        EXPECT_EQ(decoder.decode(scan, nullptr), decodeScan(scan, nullptr)) << step.what;
    }
}

}  // namespace
}  // namespace nimbrela
