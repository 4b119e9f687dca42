// The byte layouts the encoder writes, checked field by field against the
// offsets of the published structures (WLAN_BSS_LIST, WLAN_BSS_ENTRY,
// WLAN_CONNECTION_ATTRIBUTES, WLAN_STATISTICS, WLAN_INTERFACE_INFO_LIST,
// WLAN_RADIO_STATE, WLAN_AUTH_CIPHER_PAIR_LIST), written here as numbers: an
// offset constant that moved would still agree with itself, not with these.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "wlan/WlanClient.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace layout;
using namespace std::string_literals;

// Little-endian readers at an offset, with the bounds the test asserts first.
uint64_t le(const Buffer& b, size_t at, size_t bytes) {
    EXPECT_LE(at + bytes, b.size()) << "field at " << at << " lies past the buffer";
    if (at + bytes > b.size()) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(b[at + i]) << (8 * i);
    return v;
}
uint32_t u32(const Buffer& b, size_t at) { return static_cast<uint32_t>(le(b, at, 4)); }
uint16_t u16(const Buffer& b, size_t at) { return static_cast<uint16_t>(le(b, at, 2)); }
uint64_t u64(const Buffer& b, size_t at) { return le(b, at, 8); }
std::string bytesAt(const Buffer& b, size_t at, size_t n) {
    if (at + n > b.size()) return {};
    return std::string(reinterpret_cast<const char*>(b.data() + at), n);
}

TEST(Layouts, BssListEntryFieldsAtTheirPublishedOffsets) {
    BssFields a;
    a.ssid = {'l', 'a', 'b'};
    a.bssid = {0x00, 0x1D, 0x73, 0x0A, 0xBB, 0xC4};
    a.bssType = 1;
    a.phyType = kPhyHe;
    a.rssiDbm = -61;
    a.linkQuality = 78;
    a.beaconPeriodTu = 0x1234;
    a.timestampUs = 0x0102030405060708ull;
    a.hostTimestamp = 0x1112131415161718ull;
    a.capability = 0x0431;
    a.centerFrequencyKhz = 5180000;
    a.rates = {0x8002, 0x0004, 0x000B};
    a.ies = {0, 3, 'l', 'a', 'b'};
    BssFields b;
    b.ies = {11, 5, 1, 0, 2, 3, 4};
    const Buffer buf = encodeBssList({a, b});

    // WLAN_BSS_LIST: dwTotalSize, dwNumberOfItems, then the 360-byte entries; the IEs follow them.
    ASSERT_EQ(buf.size(), 8u + 2 * 360 + 5 + 7);
    EXPECT_EQ(u32(buf, 0), buf.size());
    EXPECT_EQ(u32(buf, 4), 2u);

    // WLAN_BSS_ENTRY of the first entry, from byte 8.
    const size_t e = 8;
    EXPECT_EQ(u32(buf, e + 0), 3u);                                   // dot11Ssid.uSSIDLength
    EXPECT_EQ(bytesAt(buf, e + 4, 3), "lab");                         // dot11Ssid.ucSSID[32]
    EXPECT_EQ(bytesAt(buf, e + 40, 6), "\x00\x1D\x73\x0A\xBB\xC4"s);  // dot11Bssid
    EXPECT_EQ(u32(buf, e + 48), 1u);                                  // dot11BssType
    EXPECT_EQ(u32(buf, e + 52), 10u);                                 // dot11BssPhyType (HE)
    EXPECT_EQ(static_cast<int32_t>(u32(buf, e + 56)), -61);           // lRssi
    EXPECT_EQ(u32(buf, e + 60), 78u);                                 // uLinkQuality
    EXPECT_EQ(buf[e + 64], 1);                                        // bInRegDomain
    EXPECT_EQ(u16(buf, e + 66), 0x1234);                              // usBeaconPeriod
    EXPECT_EQ(u64(buf, e + 72), 0x0102030405060708ull);               // ullTimestamp
    EXPECT_EQ(u64(buf, e + 80), 0x1112131415161718ull);               // ullHostTimestamp
    EXPECT_EQ(u16(buf, e + 88), 0x0431);                              // usCapabilityInformation
    EXPECT_EQ(u32(buf, e + 92), 5180000u);                            // ulChCenterFrequency
    EXPECT_EQ(u32(buf, e + 96), 6u);                                  // wlanRateSet.uRateSetLength, in bytes
    EXPECT_EQ(u16(buf, e + 100), 0x8002);                             // wlanRateSet.usRateSet[0]
    EXPECT_EQ(u16(buf, e + 104), 0x000B);                             // wlanRateSet.usRateSet[2]
    EXPECT_EQ(u32(buf, e + 352), 2 * 360u);                           // ulIeOffset, from the entry's first byte
    EXPECT_EQ(u32(buf, e + 356), 5u);                                 // ulIeSize
    EXPECT_EQ(bytesAt(buf, e + 720, 5), "\x00\x03lab"s);

    // The second entry's IEs follow the first one's.
    const size_t second = 8 + 360;
    EXPECT_EQ(u32(buf, second + 352), 360u + 5);
    EXPECT_EQ(u32(buf, second + 356), 7u);
    EXPECT_EQ(buf[second + 360 + 5], 11);
    EXPECT_EQ(buf[second + 360 + 5 + 6], 4);

    // At most 126 rates: the rate set ends where ulIeOffset begins (96 + 4 + 2 * 126 = 352).
    BssFields many;
    many.rates.assign(200, 0x7FFF);
    many.ies = {0, 0};
    const Buffer full = encodeBssList({many});
    EXPECT_EQ(u32(full, 8 + 96), 252u);
    EXPECT_EQ(u16(full, 8 + 350), 0x7FFF);
    EXPECT_EQ(u32(full, 8 + 352), 360u);
}

TEST(Layouts, ConnectionAttributesAtTheirPublishedOffsets) {
    ConnectionFields c;
    c.state = kStateConnected;
    c.mode = 2;
    c.profileName = u"Office";
    c.ssid = {'O', 'f', 'f'};
    c.bssid = {0x24, 0xDE, 0xC6, 0x11, 0x22, 0x38};
    c.phyType = kPhyVht;
    c.signalQuality = 87;
    c.rxRateKbps = 866700;
    c.txRateKbps = 650000;
    c.securityEnabled = true;
    c.authAlgorithm = kAuthRsnaPsk;
    c.cipherAlgorithm = kCipherCcmp;
    const Buffer buf = encodeConnection(c);

    EXPECT_EQ(buf.size(), 604u);
    EXPECT_EQ(u32(buf, 0), 1u);    // isState
    EXPECT_EQ(u32(buf, 4), 2u);    // wlanConnectionMode
    EXPECT_EQ(u16(buf, 8), u'O');  // strProfileName[256] (UTF-16)
    EXPECT_EQ(u16(buf, 8 + 2 * 5), u'e');
    EXPECT_EQ(u16(buf, 8 + 2 * 6), 0);
    // wlanAssociationAttributes from 520
    EXPECT_EQ(u32(buf, 520), 3u);                                  // dot11Ssid.uSSIDLength
    EXPECT_EQ(bytesAt(buf, 524, 3), "Off");                        // dot11Ssid.ucSSID
    EXPECT_EQ(u32(buf, 556), 1u);                                  // dot11BssType
    EXPECT_EQ(bytesAt(buf, 560, 6), "\x24\xDE\xC6\x11\x22\x38"s);  // dot11Bssid
    EXPECT_EQ(u32(buf, 568), 8u);                                  // dot11PhyType (VHT)
    EXPECT_EQ(u32(buf, 576), 87u);                                 // wlanSignalQuality
    EXPECT_EQ(u32(buf, 580), 866700u);                             // ulRxRate
    EXPECT_EQ(u32(buf, 584), 650000u);                             // ulTxRate
    // wlanSecurityAttributes from 588
    EXPECT_EQ(u32(buf, 588), 1u);  // bSecurityEnabled
    EXPECT_EQ(u32(buf, 596), 7u);  // dot11AuthAlgorithm (RSNA-PSK)
    EXPECT_EQ(u32(buf, 600), 4u);  // dot11CipherAlgorithm (CCMP)
}

TEST(Layouts, StatisticsCountersAtTheirPublishedOffsets) {
    StatisticsFields s;
    s.unicast = {0x0101, 0x0202, 0x0303, 0x100000002ull};
    s.multicast = {0x0505, 0x0606, 0x0707, 0x0808};
    const Buffer buf = encodeStatistics(s);
    ASSERT_GE(buf.size(), 224u);
    // MacUcastCounters from 24, MacMcastCounters from 120 (WLAN_MAC_FRAME_STATISTICS, 12 counters of 8 bytes).
    for (const auto& [base, c] : {std::pair<size_t, MacCounters>{24, s.unicast}, {120, s.multicast}}) {
        EXPECT_EQ(u64(buf, base + 0), c.transmittedFrames) << base;  // ullTransmittedFrameCount
        EXPECT_EQ(u64(buf, base + 8), c.receivedFrames) << base;     // ullReceivedFrameCount
        EXPECT_EQ(u64(buf, base + 32), c.tkipReplays) << base;       // ullTKIPReplays
        EXPECT_EQ(u64(buf, base + 88), c.decryptFailures) << base;   // ullDecryptFailureCount
    }
    EXPECT_EQ(u32(buf, 216), 0u);  // dwNumberOfPhys
    EXPECT_EQ(buf.size(), 224u);

    // PHY counters as one WLAN_PHY_FRAME_STATISTICS record from 224; a counter
    // the source does not keep is all ones, as is a MAC counter left out.
    s.phy = PhyCounters{.retries = 0x0909, .failed = std::nullopt};
    s.multicast.decryptFailures.reset();
    const Buffer phy = encodeStatistics(s);
    ASSERT_EQ(phy.size(), 224u + 144u);
    EXPECT_EQ(u32(phy, 216), 1u);
    EXPECT_EQ(u64(phy, 224 + 24), 0x0909u);       // ullRetryCount
    EXPECT_EQ(u64(phy, 224 + 16), ~uint64_t{0});  // ullFailedCount
    EXPECT_EQ(u64(phy, 120 + 88), ~uint64_t{0});  // multicast ullDecryptFailureCount
}

TEST(Layouts, InterfaceRadioAndPairListsAtTheirPublishedOffsets) {
    Guid g{};
    for (size_t i = 0; i < g.size(); ++i) g[i] = static_cast<uint8_t>(0xA0 + i);
    const Buffer list = encodeInterfaceList({{Guid{}, u"first", kStateDisconnected}, {g, u"wlan0", kStateConnected}});
    // WLAN_INTERFACE_INFO_LIST: dwNumberOfItems, dwIndex, then 532-byte items
    // (InterfaceGuid 16, strInterfaceDescription WCHAR[256], isState).
    ASSERT_EQ(list.size(), 8u + 2 * 532);
    EXPECT_EQ(u32(list, 0), 2u);
    const size_t item = 8 + 532;
    EXPECT_EQ(bytesAt(list, item, 16), std::string(g.begin(), g.end()));
    EXPECT_EQ(u16(list, item + 16), u'w');
    EXPECT_EQ(u16(list, item + 16 + 2 * 4), u'0');
    EXPECT_EQ(u32(list, item + 528), 1u);

    // WLAN_RADIO_STATE: dwNumberOfPhyIndices, then 64 WLAN_PHY_RADIO_STATE of
    // dwPhyIndex, dot11SoftwareRadioState, dot11HardwareRadioState.
    const Buffer radio = encodeRadioState({{kRadioOn, kRadioOff}, {kRadioOff, kRadioOn}});
    EXPECT_EQ(radio.size(), 4u + 64 * 12);
    EXPECT_EQ(u32(radio, 0), 2u);
    EXPECT_EQ(u32(radio, 4 + 12 + 0), 1u);
    EXPECT_EQ(u32(radio, 4 + 12 + 4), 2u);
    EXPECT_EQ(u32(radio, 4 + 12 + 8), 1u);

    // WLAN_AUTH_CIPHER_PAIR_LIST: dwNumberOfItems, then DOT11_AUTH_CIPHER_PAIR of 8 bytes.
    const Buffer pairs = encodeAuthCipherPairs({{kAuthOpen, kCipherNone}, {kAuthWpa3Sae, kCipherGcmp256}});
    EXPECT_EQ(pairs.size(), 4u + 2 * 8);
    EXPECT_EQ(u32(pairs, 0), 2u);
    EXPECT_EQ(u32(pairs, 4 + 8), 9u);
    EXPECT_EQ(u32(pairs, 4 + 8 + 4), 9u);
}

TEST(Layouts, TheInterfaceListDecoderReadsThePublishedOffsets) {
    // An item written by hand: GUID at 0, description at 16, state at 528.
    Buffer list(8 + 532, 0);
    list[0] = 1;
    for (size_t i = 0; i < 16; ++i) list[8 + i] = static_cast<uint8_t>(i + 1);
    const std::u16string name = u"wlp2s0";
    for (size_t i = 0; i < name.size(); ++i) list[8 + 16 + 2 * i] = static_cast<uint8_t>(name[i]);
    list[8 + 528] = 5;
    const std::vector<InterfaceInfo> decoded = decodeInterfaceList(list);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].guid[0], 1);
    EXPECT_EQ(decoded[0].guid[15], 16);
    EXPECT_EQ(decoded[0].description, "wlp2s0");
    EXPECT_EQ(decoded[0].state, 5);
}

}  // namespace
}  // namespace nimbrela
