/*
 * Tests WlanClient against FakeWlanService, a service whose answers (adapter list, BSS list, query
 * buffers, statuses, clock) are set as fields and which records the handles, scans and queries
 * made on it. Buffers are built with the layout encoders, the client is driven through readScan,
 * requestScan, listInterfaces, pickBestInterface and selectInterface, and each result is checked
 * along with openHandles returning to 0. That check covers the failing paths too, so every handle
 * the client opens is shown to be closed. Adapters are selected by GUID text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wlan/ByteReader.h"
#include "wlan/WlanClient.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace layout;

// The bytes run seed, seed+1, … with wraparound at 256, so guidOf(0xA0) prints as A0A1…AF and
// different seeds give different GUIDs.
Guid guidOf(uint8_t seed) {
    Guid g{};
    for (size_t i = 0; i < g.size(); ++i) g[i] = static_cast<uint8_t>(seed + i);
    return g;
}

// A service with one disconnected adapter and the given BSS list.
struct Fixture {
    FakeWlanService service;
    // client is declared after service, so the service it is built from already exists when it is
    // constructed.
    WlanClient client{service};

    // One adapter, "wlan0 (iwlwifi)", disconnected; scan() installs the given BSS list and reads
    // it back through the client.
    Fixture() { service.interfaces = encodeInterfaceList({{guidOf(0x10), u"wlan0 (iwlwifi)", kStateDisconnected}}); }
    ScanBytes scan(const Buffer& list) {
        service.bssList = list;
        return client.readScan();
    }
};

// A BSS with SSID "net" and the given BSSID; all other fields keep their defaults.
BssFields bss(Mac bssid) {
    BssFields b;
    b.ssid = {'n', 'e', 't'};
    b.bssid = bssid;
    return b;
}

// ---------------------------------------------------------------------------
// The scan result

TEST(ReadScan, HandsOnTheListAndTheConnectedBssid) {
    const Buffer list = encodeBssList({bss({0x00, 0x1d, 0x73, 0, 0, 1}), bss({0x00, 0x1d, 0x73, 0, 0, 2})});
    ConnectionFields connection;
    connection.bssid = {0x00, 0x1d, 0x73, 0, 0, 2};
    const Buffer full = encodeConnection(connection);

    struct Case {
        const char* what;
        bool answer;
        size_t size;
        bool connected;
    };
    // The connection answer is cut to `size` bytes. At 566 bytes the whole BSSID is present, and
    // at 565 its last byte is missing, so no BSSID is reported. A failed query still hands on the
    // list, just without a BSSID.
    const Case cases[] = {
        {"full structure", true, full.size(), true},
        {"566 bytes reach the BSSID", true, 566, true},
        {"565 bytes do not", true, 565, false},
        {"query fails", false, 0, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Only cases with an answer install CurrentConnection; the others leave it unset, which is
        // the failing query.
        if (c.answer) f.service.queries[WlanOpcode::CurrentConnection] = Buffer(full.begin(), full.begin() + c.size);
        const ScanBytes scan = f.scan(list);
        EXPECT_EQ(scan.bssList, list) << c.what;
        EXPECT_EQ(scan.connectedBssid.has_value(), c.connected) << c.what;
        if (c.connected) EXPECT_EQ(scan.connectedBssid->text(), "00:1D:73:00:00:02") << c.what;
        EXPECT_EQ(f.service.openHandles(), 0) << c.what;
    }  // The source's clock comes along, when it keeps one.
    // The fake's clockNow is passed through when set, and nullopt is returned when it is unset.
    Fixture clocked;
    clocked.service.clockNow = 1234;
    EXPECT_EQ(clocked.scan(list).hostClockNow, uint64_t{1234});
    EXPECT_EQ(Fixture().scan(list).hostClockNow, std::nullopt);
}

// Each block makes one step fail: the open, the enumeration, an adapter list with no entries, and
// the BSS list request. Each gives an empty list. A failed open or an empty adapter list also
// makes requestScan return false.
TEST(ReadScan, ServiceFailuresGiveNoListAndCloseTheHandle) {
    const Buffer list = encodeBssList({bss({2, 0, 0, 0, 0, 1})});
    {
        Fixture f;
        f.service.openStatus = WlanError::Generic;
        EXPECT_TRUE(f.scan(list).bssList.empty());
        EXPECT_FALSE(f.client.requestScan());
    }
    {
        Fixture f;
        f.service.enumStatus = WlanError::Generic;
        EXPECT_TRUE(f.scan(list).bssList.empty());
        EXPECT_EQ(f.service.openHandles(), 0);
    }
    {
        Fixture f;
        f.service.interfaces = encodeInterfaceList({});
        EXPECT_TRUE(f.scan(list).bssList.empty());
        EXPECT_FALSE(f.client.requestScan());
        EXPECT_EQ(f.service.openHandles(), 0);
    }
    {
        Fixture f;
        f.service.bssListStatus = WlanError::AccessDenied;
        EXPECT_TRUE(f.scan(list).bssList.empty());
        EXPECT_EQ(f.service.openHandles(), 0);
    }
}

// ---------------------------------------------------------------------------
// Adapters

TEST(Interfaces, StateNames) {
    // States 0 to 7 have names; any other value, such as 8 or -1, is shown as 状態 with the number.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "未接続"},         {1, "接続中"}, {2, "アドホック"}, {3, "切断中"},  {4, "切断済み"},
        {5, "アソシエート中"}, {6, "検出中"}, {7, "認証中"},     {8, "状態(8)"}, {-1, "状態(-1)"},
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
    // A text is the adapter name plus its state name in brackets. A GUID text is 32 upper-case hex
    // digits of the bytes in order, with no braces or dashes.
    EXPECT_EQ(texts[0], "wlan0 (iwlwifi) [接続中]");
    EXPECT_EQ(texts[1], "wlp2s0 [状態(9)]");
    EXPECT_EQ(guids[0], "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF");
    EXPECT_EQ(service.openHandles(), 0);

    // A count larger than the buffer holds is cut; a failing enumeration gives 0.
    putU32(service.interfaces, 0, 50);
    EXPECT_EQ(client.listInterfaces(texts, guids), 2);
    service.enumStatus = WlanError::Generic;
    EXPECT_EQ(client.listInterfaces(texts, guids), 0);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(service.openHandles(), 0);
}

TEST(Interfaces, PickBestScoresTheStateAndTheFirstWinsTies) {
    struct Case {
        std::vector<uint32_t> states;
        int expected;  // index of the winner, -1 none
    };
    // The cases fix the ranking 1 > 5 > 7 > 4 > 0, plus 6 above 0 and 2. The first case puts two
    // adapters in state 1, and the first of them wins.
    const Case cases[] = {
        {{4, 1, 1}, 1}, {{6, 0, 2}, 0}, {{0, 4}, 1}, {{7, 5}, 1}, {{4, 7}, 1}, {{5, 1}, 1}, {{}, -1},
    };
    for (const Case& c : cases) {
        FakeWlanService service;
        std::vector<InterfaceFields> list;
        for (size_t i = 0; i < c.states.size(); ++i) {
            list.push_back(
                {guidOf(static_cast<uint8_t>(16 * i)), u"if" + std::u16string(1, char16_t(u'0' + i)), c.states[i]});
        }
        service.interfaces = encodeInterfaceList(list);
        WlanClient client(service);
        // The all-F selection matches no adapter, so the pick replaces it; with no adapters the
        // pick is empty and the selection is cleared.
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
    // 32 hex digits and the braced, dashed form in either case select the adapter, and digits past
    // the 32nd are ignored. With 31 digits or empty text nothing is selected and the scan goes to
    // the first adapter. A valid GUID for an adapter that is no longer present stays selected, yet
    // the scan still goes to the first adapter.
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
    // The GUID text listInterfaces produces is read back by selectInterface as the same adapter.
    client.selectInterface(guids[1]);
    EXPECT_EQ(client.selectedGuid(), guidOf(0x20));

    // A busy service makes requestScan false, and its handle is still closed.
    service.scanStatus = WlanError::Busy;
    EXPECT_FALSE(client.requestScan());
    EXPECT_EQ(service.openHandles(), 0);
}

}  // namespace
}  // namespace nimbrela
