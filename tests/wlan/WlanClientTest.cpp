#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "wlan/ByteReader.h"
#include "wlan/WlanClient.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace layout;

Guid guidOf(uint8_t seed) {
    Guid g{};
    for (size_t i = 0; i < g.size(); ++i) g[i] = static_cast<uint8_t>(seed + i);
    return g;
}

// A service with one disconnected adapter and the given BSS list.
struct Fixture {
    FakeWlanService service;
    WlanClient client{service};
    std::vector<ApEntry> entries;

    Fixture() { service.interfaces = encodeInterfaceList({{guidOf(0x10), u"wlan0 (iwlwifi)", kStateDisconnected}}); }
    int scan(const Buffer& list) {
        service.bssList = list;
        return client.getBssList(entries);
    }
};

BssFields bss(Mac bssid, int32_t rssi = -60, uint32_t khz = 2412000) {
    BssFields b;
    b.ssid = {'n', 'e', 't'};
    b.bssid = bssid;
    b.rssiDbm = rssi;
    b.centerFrequencyKhz = khz;
    return b;
}

size_t entryBase(size_t i) { return kBssListHeader + i * kBssEntrySize; }

// ---------------------------------------------------------------------------
// Fixed fields of one entry

struct ChannelCase {
    uint32_t khz;
    const char* band;
    int32_t ch;
};

TEST(GetBssList, BandAndChannelFollowTheFrequencyTable) {
    const ChannelCase cases[] = {
        {2412000, "2.4G", 1},  {2437000, "2.4G", 6},   {2484000, "2.4G", 14}, {2400000, "2.4G", -1},
        {2405000, "2.4G", 0},  {2500999, "2.4G", 18},  {5180000, "5G", 36},   {5000000, "5G", 0},
        {5944999, "5G", 188},  {5945000, "6G", -1},    {5955000, "6G", 1},    {7125000, "6G", 235},
        {7126000, "?", 0},     {4900000, "?", 0},      {2399999, "?", 0},     {0, "?", 0},
        {0xFFFFFFFF, "?", 0},
    };
    for (const ChannelCase& c : cases) {
        Fixture f;
        ASSERT_EQ(f.scan(encodeBssList({bss({2, 0, 0, 0, 0, 1}, -60, c.khz)})), 1) << c.khz;
        EXPECT_EQ(f.entries[0].band, c.band) << c.khz;
        EXPECT_EQ(f.entries[0].ch, c.ch) << c.khz;
    }
}

struct SsidCase {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t lengthField;  // written over the length the encoder put
    std::string expected;
};

TEST(GetBssList, SsidTextFromLengthAndBytes) {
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
        {"neither: byte for byte", {0xFF, 'A'}, 2, "\xC3\xBF" "A"},
    };
    for (const SsidCase& c : cases) {
        BssFields b = bss({2, 0, 0, 0, 0, 1});
        b.ssid = c.bytes;
        Buffer list = encodeBssList({b});
        putU32(list, entryBase(0) + kBssSsidLength, static_cast<uint32_t>(c.lengthField));
        Fixture f;
        ASSERT_EQ(f.scan(list), 1) << c.what;
        EXPECT_EQ(f.entries[0].ssid, c.expected) << c.what;
    }
}

TEST(GetBssList, FixedFieldsDecodeWithClampsAndPhyNames) {
    struct Case {
        uint32_t phy;
        const char* name;
    };
    const Case phys[] = {{0, "?"},    {1, "FHSS"}, {2, "DSSS"}, {3, "IR"},   {4, "11a"},  {5, "11b"},  {6, "11g"},
                         {7, "11n"},  {8, "11ac"}, {9, "11ad"}, {10, "11ax"}, {11, "11be"}, {12, "?"},
                         {0x80000000, "?"}};
    for (const Case& c : phys) EXPECT_EQ(phyTypeName(c.phy), c.name) << c.phy;

    BssFields strong = bss({0x00, 0x1d, 0x73, 0x0a, 0xbb, 0xc4}, -42, 5180000);
    strong.phyType = kPhyHe;
    strong.linkQuality = 150;
    BssFields weak = bss({0x02, 0, 0, 0, 0, 1}, -91);
    Buffer list = encodeBssList({strong, weak});
    putU32(list, entryBase(1) + kBssLinkQuality, static_cast<uint32_t>(-5));
    Fixture f;
    ASSERT_EQ(f.scan(list), 2);
    EXPECT_EQ(f.entries[0].bssid, "00:1D:73:0A:BB:C4");
    EXPECT_EQ(f.entries[0].phy, "11ax");
    EXPECT_EQ(f.entries[0].rssi, -42);
    EXPECT_EQ(f.entries[0].quality, 100);
    EXPECT_EQ(f.entries[1].rssi, -91);
    EXPECT_EQ(f.entries[1].quality, 0);
    EXPECT_FALSE(f.entries[0].connected);
}

// ---------------------------------------------------------------------------
// Sizes and counts

struct SizeCase {
    const char* what;
    int entries;          // entries encoded
    int64_t countField;   // -1000 keeps the encoder's count
    int64_t totalField;   // -1000 keeps the encoder's size
    int64_t cutTo;        // -1 keeps the whole buffer, else the buffer is cut to this many bytes
    int expected;
};

TEST(GetBssList, CountIsCutToWhatTheBufferHolds) {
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
        if (c.countField != keep) putU32(list, 4, static_cast<uint32_t>(c.countField));
        if (c.totalField != keep) putU32(list, 0, static_cast<uint32_t>(c.totalField));
        if (c.cutTo >= 0) list.resize(static_cast<size_t>(c.cutTo));
        Fixture f;
        EXPECT_EQ(f.scan(list), c.expected) << c.what;
        EXPECT_EQ(f.entries.size(), static_cast<size_t>(c.expected)) << c.what;
        EXPECT_EQ(f.service.openHandles(), 0) << c.what;
    }
}

TEST(GetBssList, ServiceFailuresGiveZeroAndCloseTheHandle) {
    const Buffer list = encodeBssList({bss({2, 0, 0, 0, 0, 1})});
    {
        Fixture f;
        f.service.openStatus = kWlanErrorGeneric;
        EXPECT_EQ(f.scan(list), 0);
        EXPECT_FALSE(f.client.requestScan());
    }
    {
        Fixture f;
        f.service.enumStatus = kWlanErrorGeneric;
        EXPECT_EQ(f.scan(list), 0);
        EXPECT_EQ(f.service.openHandles(), 0);
    }
    {
        Fixture f;
        f.service.interfaces = encodeInterfaceList({});
        EXPECT_EQ(f.scan(list), 0);
        EXPECT_FALSE(f.client.requestScan());
        EXPECT_EQ(f.service.openHandles(), 0);
    }
    {
        Fixture f;
        f.service.bssListStatus = kWlanErrorAccessDenied;
        f.entries.resize(4);
        EXPECT_EQ(f.scan(list), 0);
        EXPECT_TRUE(f.entries.empty());
        EXPECT_EQ(f.service.openHandles(), 0);
    }
}

// Any bytes, any length, any count and any IE offset or size: never a crash or
// a read out of bounds (the sanitizers watch), and never more records than fit.
TEST(GetBssList, MalformedBuffersNeverReadOutOfBounds) {
    BssFields withIes = bss({2, 0, 0, 0, 0, 0x56});
    // A Multiple BSSID element with one profile, and a BSS Load element.
    withIes.ies = {71, 10, 2, 0, 7, 0, 1, 'x', 85, 1, 3, 0, 11, 5, 1, 0, 2, 3, 4};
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
        putU32(list, entryBase(0) + kBssIeOffset, c.offset);
        putU32(list, entryBase(0) + kBssIeSize, c.size);
        Fixture f;
        const int n = f.scan(list);
        EXPECT_GE(n, 2) << c.what;
        EXPECT_LE(n, 3) << c.what;
    }

    // Random buffers, and random damage to a good one, from a fixed seed.
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        Buffer list;
        if (round % 2 == 0) {
            list.resize(random() % 2000);
            for (auto& b : list) b = static_cast<uint8_t>(random());
            if (list.size() >= 8) {
                putU32(list, 0, static_cast<uint32_t>(round % 3 == 0 ? list.size() : random()));
                putU32(list, 4, static_cast<uint32_t>(random() % 8));
            }
        } else {
            list = good;
            for (int k = 0; k < 8; ++k) list[random() % list.size()] = static_cast<uint8_t>(random());
            if (round % 5 == 1) list.resize(random() % list.size());
        }
        Fixture f;
        const int n = f.scan(list);
        const size_t total = list.size() < 8 ? 0 : std::min<size_t>(readDword(list, 0), list.size());
        const size_t fits = total < 368 ? 0 : (total - 8) / 360;
        EXPECT_GE(n, 0);
        EXPECT_EQ(f.entries.size(), static_cast<size_t>(n));
        // Each record that fits may announce a bounded number of hidden radios.
        EXPECT_LE(static_cast<size_t>(n), fits * 257) << round;
        for (const ApEntry& e : f.entries) {
            EXPECT_EQ(e.bssid.size(), 17u);
            EXPECT_GE(e.quality, 0);
            EXPECT_LE(e.quality, 100);
        }
        EXPECT_EQ(f.service.openHandles(), 0);
    }
}

// ---------------------------------------------------------------------------
// The connected BSS

TEST(GetBssList, ConnectedFromTheCurrentConnectionBssid) {
    const Buffer list = encodeBssList({bss({0x00, 0x1d, 0x73, 0, 0, 1}), bss({0x00, 0x1d, 0x73, 0, 0, 2})});
    ConnectionFields connection;
    connection.bssid = {0x00, 0x1d, 0x73, 0, 0, 2};
    const Buffer full = encodeConnection(connection);

    struct Case {
        const char* what;
        bool answer;
        size_t size;
        bool secondConnected;
    };
    const Case cases[] = {
        {"full structure", true, full.size(), true},
        {"566 bytes reach the BSSID", true, 566, true},
        {"565 bytes do not", true, 565, false},
        {"query fails", false, 0, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        if (c.answer) f.service.queries[WlanOpcode::CurrentConnection] = Buffer(full.begin(), full.begin() + c.size);
        ASSERT_EQ(f.scan(list), 2) << c.what;
        EXPECT_FALSE(f.entries[0].connected) << c.what;
        EXPECT_EQ(f.entries[1].connected, c.secondConnected) << c.what;
        EXPECT_EQ(f.service.openHandles(), 0) << c.what;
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

std::vector<uint8_t> ssidElement(const std::string& name) {
    std::vector<uint8_t> e{0, static_cast<uint8_t>(name.size())};
    e.insert(e.end(), name.begin(), name.end());
    return e;
}

std::vector<uint8_t> indexElement(uint8_t k) { return {85, 1, k}; }

struct MbssidCase {
    const char* what;
    Mac transmitter;
    std::vector<uint8_t> ies;
    std::vector<std::pair<std::string, std::string>> added;  // bssid, ssid
};

TEST(GetBssList, MultipleBssidAddsTheAnnouncedRadios) {
    const Mac tx{0x02, 0x11, 0x22, 0x33, 0x44, 0x56};
    const std::string longName(33, 'n');
    const MbssidCase cases[] = {
        {"m 2, index 3 wraps in the low two bits", tx,
         mbssidElement(2, {profile({ssidElement("guest"), indexElement(3)})}), {{"02:11:22:33:44:55", "guest"}}},
        {"m 8 uses the whole octet", {2, 0, 0, 0, 0, 0xFE},
         mbssidElement(8, {profile({ssidElement("a"), indexElement(3)})}), {{"02:00:00:00:00:01", "a"}}},
        {"no SSID element", tx, mbssidElement(3, {profile({indexElement(1)})}), {{"02:11:22:33:44:57", "(MBSSID)"}}},
        {"empty SSID is hidden", tx, mbssidElement(3, {profile({ssidElement(""), indexElement(1)})}),
         {{"02:11:22:33:44:57", "(ステルス)"}}},
        {"SSID longer than 32 gives no name", tx,
         mbssidElement(3, {profile({ssidElement(longName), indexElement(1)})}), {{"02:11:22:33:44:57", "(MBSSID)"}}},
        {"two profiles", tx,
         mbssidElement(2, {profile({ssidElement("b"), indexElement(1)}), profile({ssidElement("c"), indexElement(2)})}),
         {{"02:11:22:33:44:57", "b"}, {"02:11:22:33:44:54", "c"}}},
        {"same index twice adds once", tx,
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
        Fixture f;
        const int n = f.scan(list);
        ASSERT_EQ(n, static_cast<int>(2 + c.added.size())) << c.what;
        for (size_t k = 0; k < c.added.size(); ++k) {
            const ApEntry& e = f.entries[2 + k];
            EXPECT_EQ(e.bssid, c.added[k].first) << c.what;
            EXPECT_EQ(e.ssid, c.added[k].second) << c.what;
            EXPECT_EQ(e.rssi, -50) << c.what;
            EXPECT_EQ(e.staCount, -1) << c.what;
            EXPECT_EQ(e.chUtil, -1) << c.what;
            EXPECT_FALSE(e.connected) << c.what;
        }
    }
}

TEST(GetBssList, MultipleBssidSkipsListedRadiosAndLooksOnlyAtScannedOnes) {
    // The derived 02:11:22:33:44:55 is already in the scan (in other case): nothing added.
    BssFields t = bss({0x02, 0x11, 0x22, 0x33, 0x44, 0x56});
    t.ies = mbssidElement(2, {profile({ssidElement("x"), indexElement(3)})});
    {
        Fixture f;
        EXPECT_EQ(f.scan(encodeBssList({t, bss({0x02, 0x11, 0x22, 0x33, 0x44, 0x55})})), 2);
    }
    // An appended record carries the same elements; were it examined again, index 1
    // under m 2 would add :55, :56 ... in a chain. Only the scanned record counts.
    BssFields chain = bss({0x02, 0, 0, 0, 0, 0x54});
    chain.ies = mbssidElement(2, {profile({indexElement(1)})});
    ConnectionFields connection;
    connection.bssid = {0x02, 0, 0, 0, 0, 0x54};
    Fixture f;
    f.service.queries[WlanOpcode::CurrentConnection] = encodeConnection(connection);
    ASSERT_EQ(f.scan(encodeBssList({chain})), 2);
    EXPECT_TRUE(f.entries[0].connected);
    EXPECT_EQ(f.entries[1].bssid, "02:00:00:00:00:55");
    EXPECT_FALSE(f.entries[1].connected);
}

// ---------------------------------------------------------------------------
// Sorting

TEST(SortByRssi, StrongestFirstAndEqualValuesKeepScanOrder) {
    struct Case {
        std::vector<int32_t> rssi;
        std::string expectedOrder;  // record i is named 'a' + i
    };
    const Case cases[] = {
        {{-60, -50, -60, -70, -50}, "beacd"},
        {{-60, -60}, "ab"},
        {{-90, -80, -70}, "cba"},
        {{}, ""},
        {{-40}, "a"},
    };
    for (const Case& c : cases) {
        std::vector<ApEntry> entries(c.rssi.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            entries[i].ssid = std::string(1, static_cast<char>('a' + i));
            entries[i].rssi = c.rssi[i];
        }
        sortByRssi(entries);
        std::string order;
        for (const ApEntry& e : entries) order += e.ssid;
        EXPECT_EQ(order, c.expectedOrder);
    }
}

// ---------------------------------------------------------------------------
// Adapters

TEST(Interfaces, StateNames) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "未接続"},         {1, "接続中(認証待ち)"}, {2, "検出中"},  {3, "切断中"},   {4, "切断済み"},
        {5, "アソシエート中"}, {6, "ローミング中"},     {7, "認証中"},  {8, "状態(8)"}, {-1, "状態(-1)"},
    };
    for (const auto& [state, name] : cases) EXPECT_EQ(interfaceStateName(state), name) << state;
}

TEST(Interfaces, ListGivesTextsAndGuids) {
    FakeWlanService service;
    Guid g = guidOf(0xA0);
    service.interfaces = encodeInterfaceList({{g, u"wlan0 (iwlwifi)", kStateConnected}, {guidOf(0), u"wlp2s0", 9}});
    WlanClient client(service);
    std::vector<std::string> texts, guids;
    ASSERT_EQ(client.listInterfaces(texts, guids), 2);
    EXPECT_EQ(texts[0], "wlan0 (iwlwifi) [接続中(認証待ち)]");
    EXPECT_EQ(texts[1], "wlp2s0 [状態(9)]");
    EXPECT_EQ(guids[0], "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF");
    EXPECT_EQ(service.openHandles(), 0);

    // A count larger than the buffer holds is cut; a failing enumeration gives 0.
    putU32(service.interfaces, 0, 50);
    EXPECT_EQ(client.listInterfaces(texts, guids), 2);
    service.enumStatus = kWlanErrorGeneric;
    EXPECT_EQ(client.listInterfaces(texts, guids), 0);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(service.openHandles(), 0);
}

TEST(Interfaces, PickBestScoresTheStateAndTheFirstWinsTies) {
    struct Case {
        std::vector<uint32_t> states;
        int expected;  // index of the winner, -1 none
    };
    const Case cases[] = {
        {{4, 1, 1}, 1}, {{6, 0, 2}, 0}, {{0, 4}, 1}, {{7, 5}, 1}, {{4, 7}, 1}, {{5, 1}, 1}, {{}, -1},
    };
    for (const Case& c : cases) {
        FakeWlanService service;
        std::vector<InterfaceFields> list;
        for (size_t i = 0; i < c.states.size(); ++i) {
            list.push_back({guidOf(static_cast<uint8_t>(16 * i)), u"if" + std::u16string(1, char16_t(u'0' + i)),
                            c.states[i]});
        }
        service.interfaces = encodeInterfaceList(list);
        WlanClient client(service);
        client.selectInterface("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
        const std::string picked = client.pickBestInterface();
        if (c.expected < 0) {
            EXPECT_EQ(picked, "");
            EXPECT_FALSE(client.hasSelectedGuid());
        } else {
            EXPECT_EQ(picked, "if" + std::to_string(c.expected));
            EXPECT_TRUE(client.hasSelectedGuid());
            EXPECT_EQ(client.selectedGuid(), guidOf(static_cast<uint8_t>(16 * c.expected)));
        }
        EXPECT_EQ(service.openHandles(), 0);
    }
}

TEST(Interfaces, SelectFromTextAndFallBackToTheFirstAdapter) {
    FakeWlanService service;
    service.interfaces = encodeInterfaceList({{guidOf(0x00), u"a", 4}, {guidOf(0x20), u"b", 4}});
    WlanClient client(service);

    struct Case {
        const char* text;
        bool selected;
        Guid scannedOn;
    };
    const Case cases[] = {
        {"202122232425262728292A2B2C2D2E2F", true, guidOf(0x20)},
        {"{20212223-2425-2627-2829-2a2b2c2d2e2f}", true, guidOf(0x20)},
        {"202122232425262728292A2B2C2D2E2F77", true, guidOf(0x20)},
        {"202122232425262728292A2B2C2D2E2", false, guidOf(0x00)},
        {"", false, guidOf(0x00)},
        {"99999999999999999999999999999999", true, guidOf(0x00)},  // no longer present
    };
    for (const Case& c : cases) {
        client.selectInterface(c.text);
        EXPECT_EQ(client.hasSelectedGuid(), c.selected) << c.text;
        service.scannedGuids.clear();
        EXPECT_TRUE(client.requestScan()) << c.text;
        ASSERT_EQ(service.scannedGuids.size(), 1u);
        EXPECT_EQ(service.scannedGuids[0], c.scannedOn) << c.text;
    }
    // The text of the adapter list selects the same adapter back.
    std::vector<std::string> texts, guids;
    client.listInterfaces(texts, guids);
    client.selectInterface(guids[1]);
    EXPECT_EQ(client.selectedGuid(), guidOf(0x20));

    service.scanStatus = kWlanErrorBusy;
    EXPECT_FALSE(client.requestScan());
    EXPECT_EQ(service.openHandles(), 0);
}

}  // namespace
}  // namespace nimbrela
