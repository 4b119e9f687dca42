// The connection and statistics snapshots over hand-made service buffers.

#include <gtest/gtest.h>

#include "wlan/ConnectionQueries.h"
#include "wlan/WlanClient.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

// Two adapter GUIDs that differ in their first and last bytes, so a query on the wrong adapter
// shows up in `queried`.
const Guid kFirst{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const Guid kSecond{0xA0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xAF};

// Both adapters are listed as connected, `kFirst` first.
FakeWlanService serviceWithAdapters() {
    FakeWlanService service;
    service.interfaces = layout::encodeInterfaceList({{kFirst, u"wlan0 (iwlwifi)", layout::kStateConnected},
                                                      {kSecond, u"wlan1 (mt7921u)", layout::kStateConnected}});
    return service;
}

// Rates are given in kbps and come back divided by 1000: 866700 becomes 866.7 and 6000 becomes
// 6.0.
layout::ConnectionFields association(uint32_t quality) {
    layout::ConnectionFields c;
    c.bssid = {0x00, 0x1d, 0x73, 0x0a, 0xbb, 0xc4};
    c.signalQuality = quality;
    c.rxRateKbps = 866700;
    c.txRateKbps = 6000;
    return c;
}

// The expected RSSI is -100 + quality / 2 with halves rounded to even, and quality is capped at
// 100. For example, 1 gives -99.5, which rounds to -100; 3 gives -98.5, which rounds to -98; 75
// gives -62; and 150 or 0xFFFFFFFF are stored as 100 and give -50.
TEST(QueryConnection, RssiEstimateRoundsHalvesToEven) {
    struct Case {
        uint32_t quality;
        int32_t storedQuality;
        int32_t rssi;
    };
    for (const Case c : {Case{0, 0, -100}, Case{1, 1, -100}, Case{3, 3, -98}, Case{75, 75, -62}, Case{99, 99, -50},
                         Case{100, 100, -50}, Case{150, 100, -50}, Case{0xFFFFFFFF, 100, -50}}) {
        FakeWlanService service = serviceWithAdapters();
        service.queries[WlanOpcode::CurrentConnection] = layout::encodeConnection(association(c.quality));
        WlanClient client(service);
        const ConnInfo info = queryConnection(client);
        EXPECT_TRUE(info.connected);
        EXPECT_EQ(info.quality, c.storedQuality) << c.quality;
        EXPECT_EQ(info.rssi, c.rssi) << c.quality;
        // Each query must close the handle it opened, so no handle is left open afterwards.
        EXPECT_EQ(service.openHandles(), 0);
    }
}

TEST(QueryConnection, ReadsTheAssociation) {
    FakeWlanService service = serviceWithAdapters();
    service.queries[WlanOpcode::CurrentConnection] = layout::encodeConnection(association(80));
    WlanClient client(service);
    // The text spells `kSecond`'s bytes in order, so the query must go to the second adapter
    // rather than the first.
    client.selectInterface("A0020304-0506-0708-090A-0B0C0D0E0FAF");
    const ConnInfo info = queryConnection(client);
    EXPECT_TRUE(info.connected);
    EXPECT_EQ(info.bssid, "00:1D:73:0A:BB:C4");
    EXPECT_DOUBLE_EQ(info.rxRate, 866.7);
    EXPECT_DOUBLE_EQ(info.txRate, 6.0);
    // A single CurrentConnection query is made, and nothing else.
    ASSERT_EQ(service.queried.size(), 1u);
    EXPECT_EQ(service.queried[0].first, kSecond) << "follows the selected adapter";
    EXPECT_EQ(service.queried[0].second, WlanOpcode::CurrentConnection);
}

// Only `connected` follows the state; BSSID and RSSI are still decoded while associating, with
// quality 40 giving -80.
TEST(QueryConnection, FieldsAreFilledWhateverTheState) {
    layout::ConnectionFields fields = association(40);
    fields.state = layout::kStateAssociating;
    FakeWlanService service = serviceWithAdapters();
    service.queries[WlanOpcode::CurrentConnection] = layout::encodeConnection(fields);
    WlanClient client(service);
    const ConnInfo info = queryConnection(client);
    EXPECT_FALSE(info.connected);
    EXPECT_EQ(info.bssid, "00:1D:73:0A:BB:C4");
    EXPECT_EQ(info.rssi, -80);
}

// A buffer of 588 bytes, ending at the transmit rate, is still read in full, but 587 bytes gives
// the empty record. No adapter, or a failing open, gives the empty record too.
TEST(QueryConnection, ShortBuffersAndFailuresGiveTheEmptyRecord) {
    struct Case {
        const char* name;
        size_t length;  // connection buffer cut to this; 0 = no answer at all
        bool adapters;
        WlanError openStatus;
        bool filled;
    };
    for (const Case c :
         {Case{"complete", layout::kConnectionSize, true, WlanError::None, true},
          Case{"up to the transmit rate", 588, true, WlanError::None, true}, Case{"one byte short", 587, true, WlanError::None, false},
          Case{"empty", 0, true, WlanError::None, false}, Case{"no adapter", layout::kConnectionSize, false, WlanError::None, false},
          Case{"service unavailable", layout::kConnectionSize, true, WlanError::Generic, false}}) {
        FakeWlanService service = c.adapters ? serviceWithAdapters() : FakeWlanService{};
        // Without adapters the interface list is explicitly an encoded empty list.
        if (!c.adapters) service.interfaces = layout::encodeInterfaceList({});
        service.openStatus = c.openStatus;
        // A length of 0 registers no answer at all for the opcode.
        if (c.length > 0) {
            Buffer buf = layout::encodeConnection(association(100));
            buf.resize(c.length);
            service.queries[WlanOpcode::CurrentConnection] = buf;
        }
        WlanClient client(service);
        const ConnInfo info = queryConnection(client);
        EXPECT_EQ(info.connected, c.filled) << c.name;
        EXPECT_EQ(info.bssid.empty(), !c.filled) << c.name;
        if (!c.filled) {
            EXPECT_EQ(info.quality, 0) << c.name;
            EXPECT_EQ(info.rssi, 0) << c.name;
            EXPECT_EQ(info.rxRate, 0.0) << c.name;
        }
        // The handle count is checked on every path, including the failing ones.
        EXPECT_EQ(service.openHandles(), 0) << c.name;
    }
}

// Each unicast counter is a full 64-bit value converted to double. 0x100000001 is 2^32 + 1 =
// 4294967297, the all-ones value is high * 2^32 + low, and 0x80000000 must read as 2147483648, not
// as a negative number.
TEST(QueryStatistics, ReadsTheUnicastCountersAs64BitValues) {
    layout::StatisticsFields fields;
    fields.unicast.transmittedFrames = 0x100000001ULL;  // high and low halves both count
    fields.unicast.receivedFrames = 0xFFFFFFFFFFFFFFFFULL;
    fields.unicast.tkipReplays = 0x80000000ULL;  // the low half is unsigned
    fields.unicast.decryptFailures = 7;
    fields.multicast.transmittedFrames = 99;
    FakeWlanService service = serviceWithAdapters();
    service.queries[WlanOpcode::Statistics] = layout::encodeStatistics(fields);
    WlanClient client(service);
    const LinkStats stats = queryStatistics(client);
    EXPECT_TRUE(stats.valid);
    EXPECT_DOUBLE_EQ(stats.txFrames, 4294967297.0);
    EXPECT_DOUBLE_EQ(stats.rxFrames, 4294967295.0 * 4294967296.0 + 4294967295.0);
    EXPECT_EQ(stats.tkipReplays, 2147483648.0);
    EXPECT_EQ(stats.decryptFails, 7.0);
    // Without a PHY record, retries and failures have no value rather than zero.
    EXPECT_EQ(stats.txRetries, std::nullopt);  // no PHY record
    EXPECT_EQ(stats.txFailed, std::nullopt);
    EXPECT_EQ(service.openHandles(), 0);
}

// A kernel station: transmit retries and failures in the PHY record, no
// replay or decryption counts. Each counter arrives under its own name.
TEST(QueryStatistics, CountersTheSourceDoesNotKeepHaveNoValue) {
    layout::StatisticsFields fields;
    fields.unicast.transmittedFrames = 8;
    fields.phy = layout::PhyCounters{.retries = 3, .failed = 1};
    FakeWlanService service = serviceWithAdapters();
    service.queries[WlanOpcode::Statistics] = layout::encodeStatistics(fields);
    WlanClient client(service);
    const LinkStats stats = queryStatistics(client);
    EXPECT_TRUE(stats.valid);
    EXPECT_EQ(stats.txRetries, 3.0);
    EXPECT_EQ(stats.txFailed, 1.0);
    EXPECT_EQ(stats.tkipReplays, std::nullopt);
    EXPECT_EQ(stats.decryptFails, std::nullopt);

    // A PHY record cut short leaves the counters it misses without a value.
    Buffer cut = layout::encodeStatistics(fields);
    // The cut ends exactly where the retries field starts, so retries is lost while failed, which
    // lies before it, survives.
    cut.resize(layout::kStatsPhyCounters + layout::kPhyRetries);
    service.queries[WlanOpcode::Statistics] = cut;
    const LinkStats shortened = queryStatistics(client);
    // A short PHY record does not make the whole snapshot invalid.
    EXPECT_TRUE(shortened.valid);
    EXPECT_EQ(shortened.txFailed, 1.0);
    EXPECT_EQ(shortened.txRetries, std::nullopt);
}

TEST(QueryStatistics, ShortBuffersAndFailuresAreInvalid) {
    struct Case {
        size_t length;
        bool valid;
    };
    // 120 bytes is the shortest statistics buffer accepted; at 119 bytes or none, the snapshot is
    // invalid and no counter has a value.
    for (const Case c : {Case{layout::kStatisticsSize, true}, Case{120, true}, Case{119, false}, Case{0, false}}) {
        FakeWlanService service = serviceWithAdapters();
        layout::StatisticsFields fields;
        fields.unicast.decryptFailures = 5;
        Buffer buf = layout::encodeStatistics(fields);
        buf.resize(c.length);
        // At length 0 no answer is registered, so the query itself fails.
        if (c.length > 0) service.queries[WlanOpcode::Statistics] = buf;
        WlanClient client(service);
        const LinkStats stats = queryStatistics(client);
        EXPECT_EQ(stats.valid, c.valid) << c.length;
        EXPECT_EQ(stats.decryptFails, c.valid ? std::optional<double>(5.0) : std::nullopt) << c.length;
        EXPECT_EQ(service.openHandles(), 0);
    }
    // A service with an empty adapter list must also give an invalid snapshot.
    FakeWlanService none;
    none.interfaces = layout::encodeInterfaceList({});
    WlanClient client(none);
    EXPECT_FALSE(queryStatistics(client).valid) << "no adapter";
}

}  // namespace
}  // namespace nimbrela
