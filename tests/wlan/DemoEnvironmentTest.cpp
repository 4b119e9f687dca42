/*
 * Checks the seeded demo WLAN by decoding the bytes DemoService returns, in the same way a
 * consumer of the service would. `walk` and `readBssList` turn a BSS list back into entries with
 * their information elements, and `collect` gathers which elements and field values appear over
 * many scans. The environment moves on when `scan` is called on the service or `advance` on a
 * DemoEnvironment, and several tests compare the service's bytes with `intents()`, the
 * environment's description of what it meant to send. The tests cover sameness per seed, answer
 * sizes, element coverage, AP movement, reboots, aging entries at the edge of range, and a link
 * that roams and drops out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "wlan/ByteReader.h"
#include "wlan/demo/DemoEnvironment.h"
#include "wlan/demo/DemoService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace layout;

// One element as the walker of the scan decoder sees it.
struct Element {
    uint8_t id;
    std::vector<uint8_t> body;
};

// Elements are (id, length, body) records. The walk stops at the first element whose body would
// run past the end, and ignores a trailing single byte.
std::vector<Element> walk(Bytes ies) {
    std::vector<Element> out;
    for (size_t p = 0; p + 2 <= ies.size();) {
        const size_t len = ies[p + 1];
        if (p + 2 + len > ies.size()) break;
        out.push_back({ies[p], std::vector<uint8_t>(ies.begin() + p + 2, ies.begin() + p + 2 + len)});
        p += 2 + len;
    }
    return out;
}

// The entries of a WLAN_BSS_LIST with their IEs, read back from the bytes.
struct Entry {
    std::string ssid;
    uint32_t ssidLength;
    std::vector<uint8_t> ssidBytes;
    std::string bssid;
    int32_t rssi;
    uint32_t frequencyMhz;
    uint16_t capability;
    std::vector<Element> elements;
};

// The count is at offset 4. The SSID is clipped to 32 bytes, a zero-length SSID is shown as a
// fixed placeholder text, the centre frequency is stored in kHz and divided down to MHz, and the
// IE offset is relative to the start of the entry.
std::vector<Entry> readBssList(const Buffer& buf) {
    const Bytes bytes(buf);
    std::vector<Entry> out;
    const uint32_t n = readDword(bytes, 4);
    for (uint32_t i = 0; i < n; ++i) {
        const size_t base = kBssListHeader + i * kBssEntrySize;
        Entry e;
        e.ssidLength = readDword(bytes, base + kBssSsidLength);
        e.ssidBytes.assign(buf.begin() + base + kBssSsid,
                           buf.begin() + base + kBssSsid + std::min<uint32_t>(e.ssidLength, 32));
        e.ssid =
            e.ssidLength == 0 ? "(ステルス)" : ansiText(bytes, base + kBssSsid, std::min<uint32_t>(e.ssidLength, 32));
        e.bssid = macText(bytes, base + kBssBssid);
        e.rssi = readLong(bytes, base + kBssRssi);
        e.frequencyMhz = readDword(bytes, base + kBssCenterFrequency) / 1000;
        e.capability = readWord(bytes, base + kBssCapability);
        const size_t ieStart = base + readDword(bytes, base + kBssIeOffset);
        const size_t ieSize = readDword(bytes, base + kBssIeSize);
        // The IE block must lie inside the buffer before it is sliced.
        EXPECT_LE(ieStart + ieSize, buf.size());
        e.elements = walk(bytes.subspan(ieStart, ieSize));
        out.push_back(std::move(e));
    }
    return out;
}

Buffer bssListOf(DemoService& service) {
    Buffer out;
    EXPECT_EQ(service.getNetworkBssList(1, DemoService::adapterGuid(), out), WlanError::None);
    return out;
}

// Maps MHz to a channel number, for example 2437 gives 6, 2484 gives 14 as a special case, 5180
// gives 36, and 5955 gives 1 on the 6 GHz band.
int channelOf(uint32_t mhz) {
    if (mhz >= 2400 && mhz <= 2500) return mhz == 2484 ? 14 : (static_cast<int>(mhz) - 2407) / 5;
    if (mhz >= 5945) return (static_cast<int>(mhz) - 5950) / 5;
    return (static_cast<int>(mhz) - 5000) / 5;
}

// Services a and b share seed 7 and must match call for call. c, with seed 8, gets the same calls
// so that only the seed separates it, and one differing BSS list over six rounds is enough.
TEST(DemoEnvironment, TheSameSeedGivesTheSameAnswersAndAnotherSeedOthers) {
    DemoService a(7), b(7), c(8);
    bool differs = false;
    for (int round = 0; round < 6; ++round) {
        for (WlanOpcode op : {WlanOpcode::CurrentConnection, WlanOpcode::Statistics, WlanOpcode::ChannelNumber}) {
            Buffer x, y, z;
            EXPECT_EQ(a.queryInterface(1, DemoService::adapterGuid(), op, x),
                      b.queryInterface(1, DemoService::adapterGuid(), op, y));
            EXPECT_EQ(x, y);
            c.queryInterface(1, DemoService::adapterGuid(), op, z);
        }
        const Buffer x = bssListOf(a);
        EXPECT_EQ(x, bssListOf(b));
        differs = differs || x != bssListOf(c);
        for (DemoService* s : {&a, &b, &c}) s->scan(1, DemoService::adapterGuid());
    }
    EXPECT_TRUE(differs);
}

TEST(DemoEnvironment, EveryCallAnswersInItsLayout) {
    DemoService demo(1);
    const Guid& guid = DemoService::adapterGuid();
    WlanHandle h = 0;
    ASSERT_EQ(demo.openHandle(h), WlanError::None);

    Buffer list;
    ASSERT_EQ(demo.enumInterfaces(h, list), WlanError::None);
    // Exactly one adapter entry follows the interface list header.
    ASSERT_EQ(list.size(), kInterfaceListHeader + kInterfaceInfoSize);
    EXPECT_EQ(readDword(list, 0), 1u);
    EXPECT_TRUE(std::equal(guid.begin(), guid.end(), list.begin() + kInterfaceListHeader + kInterfaceGuid));
    EXPECT_EQ(wideText(Bytes(list).subspan(kInterfaceListHeader + kInterfaceDescription), kInterfaceDescriptionBytes),
              "Nimbrela デモ無線アダプタ");
    EXPECT_EQ(readDword(list, kInterfaceListHeader + kInterfaceState), kStateConnected);

    const size_t pairs = DemoService::authCipherPairs().size();
    const struct {
        WlanOpcode opcode;
        size_t size;
    } cases[] = {
        {WlanOpcode::CurrentConnection, kConnectionSize},
        {WlanOpcode::Statistics, kStatisticsSize + kPhyStatsSize},  // with the transmit counters
        {WlanOpcode::RadioState, kRadioPhyEntries + kRadioMaxPhys * kRadioPhyEntrySize},
        {WlanOpcode::ChannelNumber, 4},
        {WlanOpcode::NoiseFloor, kNoiseFloorSize},  // a plausible noise floor on the connected channel
        {WlanOpcode::SupportedInfrastructureAuthCipherPairs, kPairListHeader + pairs * kPairSize},
    };
    for (const auto& c : cases) {
        Buffer out;
        EXPECT_EQ(demo.queryInterface(h, guid, c.opcode, out), WlanError::None) << static_cast<uint32_t>(c.opcode);
        EXPECT_EQ(out.size(), c.size) << static_cast<uint32_t>(c.opcode);
    }
    Buffer radio;
    demo.queryInterface(h, guid, WlanOpcode::RadioState, radio);
    // The radio answer starts with the PHY count; the two dwords after it in the first PHY entry
    // must both read as on.
    EXPECT_GE(readDword(radio, 0), 1u);
    EXPECT_EQ(readDword(radio, kRadioPhyEntries + 4), kRadioOn);
    EXPECT_EQ(readDword(radio, kRadioPhyEntries + 8), kRadioOn);

    Buffer channel;
    demo.queryInterface(h, guid, WlanOpcode::ChannelNumber, channel);
    EXPECT_EQ(readDword(channel, 0), 36u);  // the first AP of the link sits on channel 36

    EXPECT_EQ(demo.scan(h, guid), WlanError::None);
    Buffer bss;
    EXPECT_EQ(demo.getNetworkBssList(h, guid, bss), WlanError::None);
    // The first dword of a BSS list holds the total byte size of the list.
    EXPECT_EQ(readDword(bss, 0), bss.size());

    // Another adapter, or an opcode the demo does not know, fails.
    Guid other = guid;
    // Flipping the last byte makes a GUID the demo does not own.
    other[15] ^= 0xFF;
    Buffer none;
    EXPECT_EQ(demo.scan(h, other), WlanError::NotFound);
    EXPECT_EQ(demo.getNetworkBssList(h, other, none), WlanError::NotFound);
    EXPECT_EQ(demo.queryInterface(h, other, WlanOpcode::Statistics, none), WlanError::NotFound);
    EXPECT_EQ(demo.queryInterface(h, guid, static_cast<WlanOpcode>(99), none), WlanError::NotSupported);

    demo.closeHandle(h);
    EXPECT_EQ(demo.openHandles(), 0);
}

TEST(DemoEnvironment, HearsAtLeastFortyBssOnAllThreeBandsAtEveryScan) {
    DemoService demo(3);
    const std::vector<Entry> first = readBssList(bssListOf(demo));
    EXPECT_GE(first.size(), 40u);
    for (int scan = 0; scan < 60; ++scan) {
        const std::vector<Entry> entries = readBssList(bssListOf(demo));
        std::set<std::string> bands;
        for (const Entry& e : entries) {
            // Bands are split at 3000 MHz and 5945 MHz, and every scan must cover all three.
            bands.insert(e.frequencyMhz < 3000 ? "2.4" : e.frequencyMhz < 5945 ? "5" : "6");
        }
        EXPECT_EQ(bands.size(), 3u);
        // With the nontransmitted BSSs of the Multiple BSSID elements.
        EXPECT_GE(demo.environment().intents().size(), 40u) << "scan " << scan;
        demo.scan(1, DemoService::adapterGuid());
    }
}

// The elements and values the scan list reads, collected from the bytes the
// demo sends over a number of scans.
struct Coverage {
    std::set<int> ids;
    std::set<int> extIds;
    std::set<int> wfaVendorTypes;  // 00-50-F2 types
    std::set<int> firstAkms;
    std::set<int> firstPairwise;
    std::set<int> vhtOpWidths;
    std::set<int> widths;          // intents
    std::set<std::string> colour;  // "on", "off"
    bool heSixGhzInfo = false;
    bool multipleBssidProfile = false;
    bool bssTransition = false, twtRequester = false, twtResponder = false;
    bool wepOnly = false, open = false, hidden = false, zeroedSsid = false;
    bool shiftJis = false, utf8Japanese = false;
    bool vhtOp160WithCentre1 = false;
};

// Walks every element of every entry over `scans` scans of seed 5 and records what was seen.
// Element bodies are read by their IEEE 802.11 layouts.
Coverage collect(int scans) {
    DemoService demo(5);
    Coverage c;
    for (int scan = 0; scan < scans; ++scan) {
        for (const demo::ApIntent& x : demo.environment().intents()) c.widths.insert(x.width);
        for (const Entry& e : readBssList(bssListOf(demo))) {
            bool rsn = false, wpa = false;
            for (const Element& el : e.elements) {
                c.ids.insert(el.id);
                const auto& b = el.body;
                // In extension elements, byte 0 is the extension ID. For ID 36, bit 7 of byte 4
                // marks the BSS colour as disabled, and a 12-byte body is taken to carry the 6 GHz
                // information.
                if (el.id == 255 && !b.empty()) {
                    c.extIds.insert(b[0]);
                    if (b[0] == 36 && b.size() > 4) c.colour.insert((b[4] & 0x80) ? "off" : "on");
                    if (b[0] == 36 && b.size() == 12) c.heSixGhzInfo = true;
                }
                if (el.id == 221 && b.size() >= 4 && b[0] == 0x00 && b[1] == 0x50 && b[2] == 0xF2) {
                    c.wfaVendorTypes.insert(b[3]);
                    wpa = wpa || b[3] == 1;
                }
                // In an RSN body, the pairwise count is at bytes 6–7 and the first pairwise suite
                // type is at byte 11. The AKM list starts at q = 8 + 4 * count, so the first AKM
                // type is at q + 5; with one pairwise suite, that is byte 17.
                if (el.id == 48 && b.size() >= 12) {
                    rsn = true;
                    const size_t count = b[6] | (b[7] << 8);
                    c.firstPairwise.insert(b[11]);
                    const size_t q = 8 + 4 * count;
                    if (q + 6 <= b.size()) c.firstAkms.insert(b[q + 5]);
                }
                // VHT Operation width 1 with a second centre segment 8 channels from the first is
                // how 160 MHz is signalled.
                if (el.id == 192 && b.size() >= 3) {
                    c.vhtOpWidths.insert(b[0]);
                    if (b[0] == 1 && b[2] != 0 && std::abs(b[2] - b[1]) == 8) c.vhtOp160WithCentre1 = true;
                }
                // A Multiple BSSID body whose byte 1 is 0 starts with a nontransmitted BSSID
                // profile subelement.
                if (el.id == 71 && b.size() > 3 && b[1] == 0) c.multipleBssidProfile = true;
                // Extended capabilities: bit 3 of byte 2 is BSS transition; bits 5 and 6 of byte 9
                // are TWT requester and responder.
                if (el.id == 127 && b.size() >= 3 && (b[2] & 0x08)) c.bssTransition = true;
                if (el.id == 127 && b.size() >= 10) {
                    c.twtRequester = c.twtRequester || (b[9] & 0x20);
                    c.twtResponder = c.twtResponder || (b[9] & 0x40);
                }
            }
            // Capability bit 0x10 is privacy. Privacy with neither RSN nor WPA counts as WEP-only,
            // and no privacy at all counts as open.
            const bool privacy = e.capability & 0x10;
            c.wepOnly = c.wepOnly || (privacy && !rsn && !wpa);
            c.open = c.open || (!privacy && !rsn && !wpa);
            c.hidden = c.hidden || e.ssidLength == 0;
            // A nonzero-length SSID that decodes to all dots counts as an SSID of zero bytes.
            c.zeroedSsid = c.zeroedSsid || (e.ssidLength > 0 && e.ssid == std::string(e.ssidLength, '.'));
            const std::string raw(e.ssidBytes.begin(), e.ssidBytes.end());
            // Shift JIS is detected when decoding changed the bytes and produced a fixed Japanese
            // word; UTF-8 when the bytes came through unchanged.
            c.shiftJis = c.shiftJis || (e.ssid != raw && e.ssid.find("会議室") != std::string::npos);
            c.utf8Japanese = c.utf8Japanese || (e.ssid == raw && raw.find("カフェ") != std::string::npos);
        }
        demo.scan(1, DemoService::adapterGuid());
    }
    return c;
}

TEST(DemoEnvironment, CarriesEveryElementTheListReads) {
    const Coverage c = collect(30);
    for (int id : {7, 11, 45, 48, 54, 61, 70, 71, 114, 127, 191, 192, 221}) {
        EXPECT_TRUE(c.ids.count(id)) << "element " << id;
    }
    for (int ext : {35, 36, 59, 107}) EXPECT_TRUE(c.extIds.count(ext)) << "extension " << ext;
    EXPECT_EQ(c.wfaVendorTypes, (std::set<int>{1, 2, 4}));  // WPA, WMM, WPS
    for (int akm : {1, 2, 8, 18}) EXPECT_TRUE(c.firstAkms.count(akm)) << "AKM " << akm;
    for (int cipher : {2, 4, 8}) EXPECT_TRUE(c.firstPairwise.count(cipher)) << "cipher " << cipher;
    EXPECT_EQ(c.widths, (std::set<int>{20, 40, 80, 160, 320}));
    EXPECT_EQ(c.vhtOpWidths, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(c.vhtOp160WithCentre1);
    EXPECT_EQ(c.colour, (std::set<std::string>{"on", "off"}));
    EXPECT_TRUE(c.heSixGhzInfo);
    EXPECT_TRUE(c.multipleBssidProfile);
    EXPECT_TRUE(c.bssTransition && c.twtRequester && c.twtResponder);
    EXPECT_TRUE(c.wepOnly);
    EXPECT_TRUE(c.open);
    EXPECT_TRUE(c.hidden);
    EXPECT_TRUE(c.zeroedSsid);
    EXPECT_TRUE(c.shiftJis);
    EXPECT_TRUE(c.utf8Japanese);
}

TEST(DemoEnvironment, IntentsDescribeTheEntriesTheyStandFor) {
    DemoService demo(11);
    for (int scan = 0; scan < 8; ++scan) {
        const std::vector<Entry> entries = readBssList(bssListOf(demo));
        const std::vector<demo::ApIntent> intents = demo.environment().intents();
        // The first entries.size() intents match the listed entries in order, and every intent
        // after them must be nontransmitted.
        ASSERT_GE(intents.size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            const demo::ApIntent& x = intents[i];
            EXPECT_FALSE(x.nontransmitted);
            EXPECT_EQ(x.bssid, e.bssid);
            EXPECT_EQ(x.ssid, e.ssid) << x.bssid;
            EXPECT_EQ(x.rssi, e.rssi);
            EXPECT_EQ(x.ch, channelOf(e.frequencyMhz)) << x.bssid;
        }
        for (size_t i = entries.size(); i < intents.size(); ++i) EXPECT_TRUE(intents[i].nontransmitted);
        demo.scan(1, DemoService::adapterGuid());
    }
}

TEST(DemoEnvironment, MultipleBssidAnnouncesNontransmittedBssOnce) {
    const demo::DemoEnvironment env(1);
    std::map<std::string, std::string> derived;
    std::map<std::string, int> seen;
    for (const demo::ApIntent& x : env.intents()) {
        ++seen[x.bssid];
        if (x.nontransmitted) derived[x.bssid] = x.ssid;
    }
    // These four BSSIDs are reached only through Multiple BSSID announcements in seed 1.
    EXPECT_EQ(derived, (std::map<std::string, std::string>{
                           {"24:DE:C6:11:22:3D", "Nimbrela-Guest-6G"},
                           {"24:DE:C6:11:22:3E", "(ステルス)"},
                           {"24:DE:C6:11:22:3F", "(MBSSID)"},
                           {"50:C7:BF:01:02:06", "TP-Link_IoT"},
                       }));
    // An AP that is both heard directly and announced by another is counted once.
    EXPECT_EQ(seen["50:C7:BF:01:02:05"], 1);  // heard itself, also announced
}

TEST(DemoEnvironment, ApsLeaveAndReturnDriftAndChangeChannelAndWidth) {
    demo::DemoEnvironment env(9);
    std::map<std::string, demo::ApIntent> last;
    std::set<std::string> everSeen, left, returned, hopped, rewidened, drifted;
    for (int scan = 0; scan < 40; ++scan) {
        std::map<std::string, demo::ApIntent> now;
        for (const demo::ApIntent& x : env.intents()) now[x.bssid] = x;
        for (const auto& [bssid, x] : now) {
            // A BSSID counts as returned when it was seen in some earlier scan but was absent in
            // the previous one.
            if (everSeen.count(bssid) && !last.count(bssid)) returned.insert(bssid);
            everSeen.insert(bssid);
            const auto before = last.find(bssid);
            if (before == last.end()) continue;
            if (x.ch != before->second.ch) hopped.insert(bssid);
            if (x.width != before->second.width) rewidened.insert(bssid);
            if (x.rssi != before->second.rssi) drifted.insert(bssid);
            // A steady AP's timer only runs forward.
            if (env.aps()[x.apIndex].motion == demo::Motion::Steady) EXPECT_GT(x.tsfUs, before->second.tsfUs);
        }
        for (const auto& [bssid, x] : last) {
            if (!now.count(bssid)) left.insert(bssid);
        }
        last = now;
        env.advance();
    }
    EXPECT_GE(returned.size(), 3u);
    EXPECT_GE(hopped.size(), 2u);
    EXPECT_GE(rewidened.size(), 2u);
    EXPECT_GE(drifted.size(), 30u);
    // No AP in the link's roaming set may ever leave during the 40 scans.
    for (const layout::Mac& mac : demo::DemoConnection::roamingSet()) {
        EXPECT_FALSE(left.count(demo::macText(mac))) << "the link's APs stay in range";
    }
}

TEST(DemoEnvironment, AnApThatRebootsWhileAwayComesBackWithAFreshUptime) {
    demo::DemoEnvironment env(6);
    const auto& aps = env.aps();
    const auto it = std::find_if(aps.begin(), aps.end(),
                                 [](const demo::ApSpec& a) { return a.motion == demo::Motion::FlakyReboot; });
    ASSERT_NE(it, aps.end());
    const size_t index = static_cast<size_t>(it - aps.begin());
    // The uptime at the start is the reference that a reboot must undercut.
    const uint64_t firstUptime = env.stateOf(index).tsfUs;
    bool wasAway = false;
    for (int scan = 0; scan < 30; ++scan) {
        const demo::ApState s = env.stateOf(index);
        if (!s.present) wasAway = true;
        // On the first scan where the AP is back after being away, its TSF must be below 120 s and
        // below the starting uptime; the test then ends.
        if (wasAway && s.present) {
            EXPECT_LT(s.tsfUs, 120'000'000u) << "back within two minutes of booting";
            EXPECT_LT(s.tsfUs, firstUptime);
            return;
        }
        env.advance();
    }
    FAIL() << "the AP never left and came back";
}

TEST(DemoEnvironment, AnApAtTheEdgeOfRangeStaysListedWhileItsAgeGrows) {
    demo::DemoEnvironment env(3);
    const auto& aps = env.aps();
    std::vector<size_t> edge;
    for (size_t i = 0; i < aps.size(); ++i)
        if (aps[i].motion == demo::Motion::Edge) edge.push_back(i);
    ASSERT_FALSE(edge.empty());
    // `kScanPeriodUs` is in microseconds; multiplying by 10 gives 100 ns units, the unit of host
    // timestamps.
    constexpr uint64_t kScan = demo::DemoEnvironment::kScanPeriodUs * 10;  // one scan in 100 ns units
    uint64_t longest = 0;
    std::map<size_t, uint64_t> previousAge;
    for (int scan = 0; scan < 60; ++scan) {
        const std::vector<BssFields> entries = env.bssEntries();
        for (const size_t i : edge) {
            const auto it = std::find_if(entries.begin(), entries.end(),
                                         [&](const BssFields& e) { return e.bssid == aps[i].bssid; });
            if (it == entries.end()) {
                // Once the entry drops out, its age is forgotten so that a later return is not
                // compared with stale data.
                previousAge.erase(i);
                continue;
            }
            ASSERT_LE(it->hostTimestamp, env.clockNow());
            const uint64_t age = env.clockNow() - it->hostTimestamp;
            EXPECT_EQ(age % kScan, 0u);
            EXPECT_LE(age, demo::DemoEnvironment::kKeptScans * kScan) << "kept no longer than the kernel would";
            // Not heard again: one scan older, with the signal it was heard at.
            if (previousAge.count(i) && age > 0) EXPECT_EQ(age, previousAge[i] + kScan);
            previousAge[i] = age;
            longest = std::max(longest, age);
        }
        env.advance();
    }
    // At least one edge entry must have gone unheard for two scans or more.
    EXPECT_GE(longest, 2 * kScan) << "some entry grew old";
    // Every other AP is listed as heard now.
    for (const BssFields& e : env.bssEntries()) {
        if (std::find_if(edge.begin(), edge.end(), [&](size_t i) { return aps[i].bssid == e.bssid; }) != edge.end())
            continue;
        // Every AP that is not at the edge is stamped with the current clock.
        EXPECT_EQ(e.hostTimestamp, env.clockNow());
    }
}

TEST(DemoEnvironment, ACrowdForBenchmarksHasItsOwnBssids) {
    const std::vector<BssFields> crowd = demo::crowdEntries(1000);
    ASSERT_EQ(crowd.size(), 1000u);
    std::set<layout::Mac> bssids;
    for (const BssFields& e : crowd) bssids.insert(e.bssid);
    EXPECT_EQ(bssids.size(), 1000u);
}

TEST(DemoEnvironment, TheLinkRoamsAndDropsOutAndItsCountersRise) {
    DemoService demo(2);
    const Guid& guid = DemoService::adapterGuid();
    std::string previous;
    int roams = 0, dropped = 0, notConnectedAnswers = 0;
    uint64_t lastTx = 0;
    // Statistics must always answer and their transmit count must never fall; a failed connection
    // query counts as a drop.
    for (int poll = 0; poll < 40; ++poll) {
        Buffer conn;
        const WlanError rc = demo.queryInterface(1, guid, WlanOpcode::CurrentConnection, conn);
        Buffer stats;
        ASSERT_EQ(demo.queryInterface(1, guid, WlanOpcode::Statistics, stats), WlanError::None);
        const uint64_t tx = static_cast<uint64_t>(readQuad(stats, kStatsUcast + kMacTransmitted));
        EXPECT_GE(tx, lastTx);
        if (rc != WlanError::None) {
            ++dropped;
            previous.clear();
            continue;
        }
        ASSERT_EQ(conn.size(), kConnectionSize);
        if (readDword(conn, kConnState) != kStateConnected) {
            ++notConnectedAnswers;
            previous.clear();
            continue;
        }
        // `lastTx` moves only on connected polls, and between two such polls frames must have been
        // sent.
        EXPECT_GT(tx, lastTx) << "frames flow while connected";
        lastTx = tx;
        const std::string bssid = macText(conn, kConnBssid);
        // `previous` is cleared on a drop or a non-connected answer, so a reconnect to another AP
        // is not counted as a roam.
        if (!previous.empty() && bssid != previous) ++roams;
        previous = bssid;
        // The AP the link is on is in the BSS list, with a matching quality.
        bool listed = false;
        for (const Entry& e : readBssList(bssListOf(demo))) listed = listed || e.bssid == bssid;
        EXPECT_TRUE(listed) << bssid;
        // A connected answer must carry nonzero signal quality and receive rate.
        EXPECT_GT(readDword(conn, kConnSignalQuality), 0u);
        EXPECT_GT(readDword(conn, kConnRxRate), 0u);
        demo.scan(1, guid);
    }
    EXPECT_GE(roams, 2);
    EXPECT_GE(dropped, 1);
    EXPECT_GE(notConnectedAnswers, 1);
}

}  // namespace
}  // namespace nimbrela
