// Frames of every kind as air frames, radiotap rates, and the air time and
// data rate they give.

#include <gtest/gtest.h>

#include "FrameBuilder.h"
#include "wlan/capture/AirFrameDecoder.h"
#include "wlan/capture/Airtime.h"
#include "wlan/capture/CaptureReader.h"
#include "wlan/capture/Dot11Header.h"
#include "wlan/capture/Radiotap.h"

namespace nimbrela {
namespace {

using testing::Bytes;
using testing::operator+;
using testing::kFromDs;
using testing::kRetry;
using testing::kToDs;
using testing::mac;
using testing::put16;
using testing::put32;

const Bytes kBroadcast(6, 0xff);
const Bytes kMulticast{0x01, 0x00, 0x5e, 0x7f, 0xff, 0xfa};
const Bytes kAp = mac(0xa0), kStation = mac(0x51);

// Builds a MacAddress from the first six bytes of b, so b must hold at least six; callers pass
// only the six-byte constants above or mac() results.
MacAddress address(const Bytes& b) { return MacAddress(b[0], b[1], b[2], b[3], b[4], b[5]); }

// ---- radiotap rate fields

Bytes radiotapWith(uint32_t presence, const Bytes& fields) {
    // Starts the radiotap header with version, pad and a two-byte length that is patched once the
    // fields are in; put32 then appends the presence word, so the fields begin at offset 8.
    Bytes h{0, 0, 0, 0};
    put32(h, presence);
    h = h + fields;
    // Only the low length byte is written and the high one stays 0, which holds while a header
    // stays under 256 bytes. For example, the Ofdm case is 4 + 4 + 1 = 9 bytes, so h[2] becomes 9.
    h[2] = static_cast<uint8_t>(h.size());
    return h;
}

// One radiotap header and the rate parseRadiotap must read from it. guard100ns counts 100 ns
// steps, so 8 is 0.8 us, 4 is 0.4 us and 16 is 1.6 us, as the He case shows. The None case shows
// the values expected when no rate field is present: Unknown, MCS 0, one stream, 20 MHz, 8.
struct RateCase {
    const char* name;
    Bytes header;
    RadioPhy phy;
    uint8_t mcs;
    uint8_t streams;
    uint16_t widthMhz;
    uint8_t guard100ns;
};

class RadiotapRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(RadiotapRates, ReadsTheRateFieldsThatSayTheMost) {
    const auto& c = GetParam();
    const auto info = parseRadiotap(c.header);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->rate.phy, c.phy);
    EXPECT_EQ(info->rate.mcs, c.mcs);
    EXPECT_EQ(info->rate.streams, c.streams);
    EXPECT_EQ(info->rate.widthMhz, c.widthMhz);
    EXPECT_EQ(info->rate.guard100ns, c.guard100ns);
}

// Builds the 12-byte VHT field: the known word, flags, bandwidth, four per-user MCS/stream bytes
// of which only the first is set, two zero bytes and a zero final word. In mcsNss the high nibble
// is the MCS and the low nibble the stream count, so 0x92 gives MCS 9 with 2 streams and 0x71
// gives MCS 7 with 1 stream.
Bytes vht(uint8_t flags, uint8_t bandwidth, uint8_t mcsNss) {
    Bytes f;
    put16(f, 0x0045);  // STBC, guard and bandwidth known
    f = f + Bytes{flags, bandwidth, mcsNss, 0, 0, 0, 0, 0};
    put16(f, 0);
    return f;
}
// Writes the six HE data words in order with the fourth always zero, giving 12 bytes.
Bytes he(uint16_t data1, uint16_t data2, uint16_t data3, uint16_t data5, uint16_t data6) {
    Bytes f;
    for (uint16_t w : {data1, data2, data3, uint16_t{0}, data5, data6}) put16(f, w);
    return f;
}

// Each case is named after its name field so a failure names the header. In HtGuardInFlags the
// Flags byte 0x80 comes before the MCS field and alone supplies the short guard.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadiotapRates,
    ::testing::Values(
        RateCase{"None", testing::radiotap(2412, -40), RadioPhy::Unknown, 0, 1, 20, 8},
        RateCase{"Dsss", radiotapWith((1u << 1) | (1u << 2), Bytes{0x02, 22}), RadioPhy::Dsss, 0, 1, 20, 8},
        RateCase{"Ofdm", radiotapWith(1u << 2, Bytes{108}), RadioPhy::Ofdm, 0, 1, 20, 8},
        // known: bandwidth, MCS, guard; flags: 40 MHz, short guard
        RateCase{"Ht", radiotapWith(1u << 19, Bytes{0x07, 0x05, 15}), RadioPhy::Ht, 15, 2, 40, 4},
        // an MCS field whose index is not known says nothing
        RateCase{"HtIndexUnknown", radiotapWith(1u << 19, Bytes{0x01, 0x01, 7}), RadioPhy::Unknown, 0, 1, 20, 8},
        // the guard interval not in the MCS field: the long one, unless the Flags field says short
        RateCase{"HtGuardNotSaid", radiotapWith(1u << 19, Bytes{0x03, 0x04, 7}), RadioPhy::Ht, 7, 1, 20, 8},
        RateCase{"HtGuardInFlags", radiotapWith((1u << 1) | (1u << 19), Bytes{0x80, 0x03, 0x00, 7}), RadioPhy::Ht, 7,
                 1, 20, 4},
        // the legacy rate beside an MCS field does not win over it
        RateCase{"HtBesideRate", radiotapWith((1u << 2) | (1u << 19), Bytes{12, 0x06, 0, 3}), RadioPhy::Ht, 3, 1,
                 20, 8},
        // aligned to 2 after the 1-byte rate: MCS 9, 2 streams, 80 MHz, short guard
        RateCase{"Vht", radiotapWith((1u << 2) | (1u << 21), Bytes{12, 0} + vht(0x04, 4, 0x92)), RadioPhy::Vht, 9,
                 2, 80, 4},
        RateCase{"Vht160", radiotapWith(1u << 21, vht(0, 11, 0x71)), RadioPhy::Vht, 7, 1, 160, 8},
        // MCS 11 known, bandwidth known 80 MHz, guard 1.6 us known, 2 streams
        RateCase{"He", radiotapWith(1u << 23, he(0x4020, 0x0002, 0x0b00, 0x0012, 2)), RadioPhy::He, 11, 2, 80, 16},
        // a resource unit of a multi-user frame counts as 20 MHz
        RateCase{"HeResourceUnit", radiotapWith(1u << 23, he(0x4020, 0, 0x0500, 0x0005, 1)), RadioPhy::He, 5, 1,
                 20, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- air time and data rate

RadioRate legacy(uint8_t rate500k, bool shortPreamble = false) {
    RadioRate r;
    // Rates are in 500 kbit/s units, so 2, 4, 11 and 22 (1, 2, 5.5 and 11 Mbit/s) are marked DSSS
    // and every other rate OFDM.
    r.phy = rate500k == 2 || rate500k == 4 || rate500k == 11 || rate500k == 22 ? RadioPhy::Dsss : RadioPhy::Ofdm;
    r.legacyRate500k = rate500k;
    r.shortPreamble = shortPreamble;
    return r;
}
RadioRate mcsRate(RadioPhy phy, uint8_t mcs, uint8_t streams, uint16_t width, uint8_t guard, bool stbc = false) {
    RadioRate r;
    r.phy = phy;
    r.mcs = mcs;
    r.streams = streams;
    r.widthMhz = width;
    r.guard100ns = guard;
    r.stbc = stbc;
    return r;
}

// An empty airtimeUs or kbps means the rate must be rejected: MCS out of range, HE MCS 12, or an
// unknown PHY.
struct AirtimeCase {
    const char* name;
    RadioRate rate;
    size_t bytes;
    std::optional<uint32_t> airtimeUs;
    std::optional<uint32_t> kbps;
};

class FrameAirtime : public ::testing::TestWithParam<AirtimeCase> {};

TEST_P(FrameAirtime, FollowsTheTransmitTimeOfEachPhy) {
    const auto& c = GetParam();
    EXPECT_EQ(frameAirtimeUs(c.rate, c.bytes), c.airtimeUs);
    EXPECT_EQ(dataRateKbps(c.rate), c.kbps);
}

// Worked examples: DSSS at 1 Mbit/s is 192 us of preamble plus 8 us per byte, so 264 bytes give
// 192 + 2112 = 2304. OFDM 24 Mbit/s with 14 bytes carries 16 + 112 + 6 = 134 bits at 96 bits per
// symbol, giving 2 symbols of 4 us plus 20 us = 28. At 6 Mbit/s that is 6 symbols, 24 + 20 = 44.
// HT MCS 3 carries 958 bits at 104 per symbol, giving 10 symbols, 40 + 36 = 76.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameAirtime,
    ::testing::Values(
        // Wireshark gives the same for these (frames of the real captures)
        AirtimeCase{"Dsss1Mbps", legacy(2), 264, 2304, 1000},
        AirtimeCase{"Dsss1MbpsAck", legacy(2), 10, 272, 1000},
        AirtimeCase{"Dsss1MbpsShortPreambleIgnored", legacy(2, true), 10, 272, 1000},
        AirtimeCase{"Dsss11MbpsShortPreamble", legacy(22, true), 100, 96 + 73, 11000},
        AirtimeCase{"Ofdm24Mbps", legacy(48), 14, 28, 24000},
        AirtimeCase{"Ofdm6Mbps", legacy(12), 14, 44, 6000},
        AirtimeCase{"HtMcs3", mcsRate(RadioPhy::Ht, 3, 1, 20, 8), 117, 76, 26000},
        // 47 symbols of 3.6 us: 169.2
        AirtimeCase{"HtMcs7ShortGuard", mcsRate(RadioPhy::Ht, 7, 1, 20, 4), 1500, 36 + 169, 72222},
        // STBC takes symbols in pairs: 2 streams at 40 MHz need 10422/432 -> 25, sent as 26
        AirtimeCase{"HtMcs11Stbc", mcsRate(RadioPhy::Ht, 11, 2, 40, 8, true), 1300, 32 + 8 + 104, 108000},
        AirtimeCase{"HtMcsOutOfRange", mcsRate(RadioPhy::Ht, 40, 1, 20, 8), 100, std::nullopt, std::nullopt},
        // two encoders above 600 Mbit/s
        AirtimeCase{"VhtMcs9TwoStreams80", mcsRate(RadioPhy::Vht, 9, 2, 80, 8), 1500, 44 + 16, 780000},
        AirtimeCase{"VhtMcs9ShortGuard", mcsRate(RadioPhy::Vht, 9, 1, 80, 4), 100, 40 + 4, 433333},
        AirtimeCase{"HeMcs11TwoStreams80", mcsRate(RadioPhy::He, 11, 2, 80, 8), 1500, 64, 1200955},
        AirtimeCase{"HeMcs12", mcsRate(RadioPhy::He, 12, 1, 20, 8), 100, std::nullopt, std::nullopt},
        AirtimeCase{"Unknown", RadioRate{}, 100, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- MAC headers and air frames

TEST(Dot11Header, ReadsTheHeaderEachFrameTypeHas) {
    // An ACK is only 10 bytes: frame control, a Duration of 0x002c (44, little-endian) and one
    // address, so no second address is expected.
    const auto ack = parseDot11Header(Bytes{0xd4, 0x00, 0x2c, 0x00, 1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(ack.has_value());
    EXPECT_EQ(ack->type, Dot11Header::Type::Control);
    EXPECT_EQ(ack->durationField, 44);
    EXPECT_FALSE(ack->hasAddr2);

    // WDS data: a fourth address; QoS data: the QoS Control field; +HTC on QoS data: 4 bytes more
    Bytes wds = testing::dataFrame(kToDs | kFromDs, kAp, mac(1), mac(2), false, 0) + Bytes(6 + 3, 0);
    // Past the three addresses come the fourth address (6 bytes) and then 3 body bytes; the body
    // comes out as 3 only if the fourth address is taken into the header.
    EXPECT_EQ(parseDot11Header(wds)->body.size(), 3u);
    Bytes qosHtc = testing::dataFrame(kToDs, kAp, kStation, kAp, true, 0) + Bytes(4 + 5, 0);
    // Sets the Order bit in the high byte of frame control, which on QoS data adds a 4-byte HT
    // Control field, so 4 of the 9 bytes appended belong to the header.
    qosHtc[1] |= 0x80;
    EXPECT_EQ(parseDot11Header(qosHtc)->body.size(), 5u);
    const auto retried = parseDot11Header(testing::dataFrame(kToDs | kRetry, kAp, kStation, kAp));
    EXPECT_TRUE(retried->retry);
    EXPECT_TRUE(retried->toDs);

    // cut inside the header its frame control announces; a version that is not 0
    Bytes cutQos = testing::dataFrame(kToDs, kAp, kStation, kAp, true, 0);
    // Dropping one byte leaves the frame one byte short of the header that its QoS subtype calls
    // for.
    cutQos.pop_back();
    Bytes rts{0xb4, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};  // 15 of 16 bytes
    Bytes version1 = testing::dataFrame(0, kAp, kStation, kAp);
    // Setting the low bit of the first byte makes the protocol version 1, which must be rejected.
    version1[0] |= 1;
    // The last input is three bytes, shorter than any frame control plus Duration plus address.
    for (const Bytes& b : {cutQos, rts, version1, Bytes{0x08, 0, 0}}) EXPECT_FALSE(parseDot11Header(b).has_value());
}

struct AirCase {
    const char* name;
    Bytes frame;
    AirFrameKind kind;
    Bytes bssid;    // empty: none
    Bytes station;  // empty: none
    bool fromStation;
    std::string ssid;
};

class AirFrames : public ::testing::TestWithParam<AirCase> {};

TEST_P(AirFrames, NameTheBssAndTheClient) {
    const auto& c = GetParam();
    AirLog log;
    // The on-air length is the frame's own size, and an empty HeardRadio gives no rate, channel or
    // signal.
    const auto f = decodeAirFrame(c.frame, c.frame.size(), HeardRadio{}, log);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->kind, c.kind);
    // An empty expected address stands for a default MacAddress, meaning the frame names no BSS or
    // no client.
    EXPECT_EQ(f->bssid, c.bssid.empty() ? MacAddress() : address(c.bssid));
    EXPECT_EQ(f->station, c.station.empty() ? MacAddress() : address(c.station));
    EXPECT_EQ(f->fromStation, c.fromStation);
    const auto ssid = log.ssidOf(*f);
    EXPECT_EQ(std::string(ssid.begin(), ssid.end()), c.ssid);
}

Bytes withSsid(const Bytes& fixed, const std::string& ssid) {
    return fixed + testing::ssidElement(ssid) + testing::element(1, {0x82, 0x84});
}

// ToDS frames name the BSS in address 1 and the client in address 2. FromDS frames reverse that.
// Ad hoc frames take the BSS from address 3. WDS frames with both bits set name neither. A group
// destination from the AP gives no client, and an ACK gives neither. The ssid column is what
// AirLog returns for that frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, AirFrames,
    ::testing::Values(
        AirCase{"DataToAp", testing::dataFrame(kToDs, kAp, kStation, mac(0x77)), AirFrameKind::Data, kAp, kStation,
                true, ""},
        AirCase{"QosDataFromAp", testing::dataFrame(kFromDs, kStation, kAp, mac(0x77), true), AirFrameKind::QosData,
                kAp, kStation, false, ""},
        AirCase{"MulticastFromAp", testing::dataFrame(kFromDs, kMulticast, kAp, kAp), AirFrameKind::Data, kAp, {},
                false, ""},
        AirCase{"AdHoc", testing::dataFrame(0, mac(1), mac(2), mac(3)), AirFrameKind::Data, mac(3), {}, false, ""},
        AirCase{"Wds", testing::dataFrame(kToDs | kFromDs, mac(1), mac(2), mac(3)) + Bytes(6, 0),
                AirFrameKind::Data, {}, {}, false, ""},
        AirCase{"ProbeRequest", testing::macFrame(0, 4, 0, kBroadcast, kStation, kBroadcast, withSsid({}, "Office")),
                AirFrameKind::ProbeRequest, {}, kStation, true, "Office"},
        AirCase{"WildcardProbe", testing::macFrame(0, 4, 0, kBroadcast, kStation, kBroadcast, withSsid({}, "")),
                AirFrameKind::ProbeRequest, {}, kStation, true, ""},
        AirCase{"ProbeResponse",
                testing::macFrame(0, 5, 0, kStation, kAp, kAp, withSsid(Bytes(12, 0), "Hidden-Lab")),
                AirFrameKind::ProbeResponse, kAp, kStation, false, "Hidden-Lab"},
        AirCase{"AssociationRequest", testing::macFrame(0, 0, 0, kAp, kStation, kAp, withSsid(Bytes(4, 0), "Corp")),
                AirFrameKind::AssociationRequest, kAp, kStation, true, "Corp"},
        AirCase{"ReassociationRequest",
                testing::macFrame(0, 2, 0, kAp, kStation, kAp, withSsid(Bytes(10, 0), "Corp5")),
                AirFrameKind::AssociationRequest, kAp, kStation, true, "Corp5"},
        // the SSID element cut short is not read
        AirCase{"CutSsid",
                testing::macFrame(0, 4, 0, kBroadcast, kStation, kBroadcast, Bytes{0, 8, 'a', 'b'}),
                AirFrameKind::ProbeRequest, {}, kStation, true, ""},
        AirCase{"DeauthFromAp", testing::macFrame(0, 12, 0, kStation, kAp, kAp, Bytes{7, 0}),
                AirFrameKind::Deauthentication, kAp, kStation, false, ""},
        AirCase{"BroadcastDeauth", testing::macFrame(0, 12, 0, kBroadcast, kAp, kAp, Bytes{7, 0}),
                AirFrameKind::Deauthentication, kAp, {}, false, ""},
        AirCase{"DisassocFromStation", testing::macFrame(0, 10, 0, kAp, kStation, kAp, Bytes{8, 0}),
                AirFrameKind::Disassociation, kAp, kStation, true, ""},
        AirCase{"Ack", Bytes{0xd4, 0x00, 0x2c, 0x00, 1, 2, 3, 4, 5, 6}, AirFrameKind::Control, {}, {}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AirFrames, TellHiddenBeaconsRetriesAndAirTime) {
    AirLog log;
    // All beacons share one log and are decoded with an on-air length of 60. Only hiddenSsid is
    // returned.
    const auto beaconWith = [&](const Bytes& ssidElement) {
        return decodeAirFrame(testing::beaconFrame(kAp, ssidElement), 60, HeardRadio{}, log)->hiddenSsid;
    };
    EXPECT_TRUE(beaconWith(testing::ssidElement("")));
    // An SSID element whose four bytes are all zero is also expected to count as hidden, not only
    // an empty one.
    EXPECT_TRUE(beaconWith(Bytes{0, 4, 0, 0, 0, 0}));
    EXPECT_FALSE(beaconWith(testing::ssidElement("Lab")));

    // with a rate: from the length on the air; without: the Duration field, unless it holds an AID
    const Bytes retried = testing::macFrame(2, 0, kToDs | kRetry, kAp, kStation, kAp, Bytes(10, 0), 44);
    HeardRadio radio{2412, -55, legacy(2)};
    // At 1 Mbit/s DSSS an on-air length of 264 gives 192 + 8 * 264 = 2304 us, the same as the
    // Dsss1Mbps case above.
    const auto timed = decodeAirFrame(retried, 264, radio, log);
    EXPECT_TRUE(timed->retry);
    EXPECT_EQ(timed->airtimeUs, 2304u);
    EXPECT_EQ(timed->rateKbps, 1000u);
    EXPECT_EQ(timed->signal(), std::optional<int8_t>(-55));
    EXPECT_EQ(timed->freqMhz, 2412u);
    EXPECT_EQ(decodeAirFrame(retried, 34, HeardRadio{}, log)->airtimeUs, 44u);
    // A PS-Poll's Duration/ID value 0xc001 has its top two bits set, so it holds an association
    // ID, not a time, and the air time must be 0.
    const Bytes psPoll = testing::macFrame(1, 10, 0, kAp, kStation, {}, {}, 0xc001);
    EXPECT_EQ(decodeAirFrame(psPoll, 16, HeardRadio{}, log)->airtimeUs, 0u);
}

TEST(AirFrames, ComeFromEveryPacketOfACapture) {
    // radiotap with the FCS kept: the packet's length after the header is the
    // frame's on the air, FCS included; a bad FCS drops the frame
    Bytes rt = radiotapWith((1u << 1) | (1u << 2), Bytes{0x10, 2});
    // The four appended bytes act as the FCS. Only the bad-FCS flag set below is expected to drop
    // the frame, so their value does not matter here.
    const Bytes frame = testing::dataFrame(kToDs, kAp, kStation, kAp, false, 6) + Bytes{1, 2, 3, 4};
    AirLog log;
    // Link type 127 is the radiotap 802.11 link type. The original length passed here equals the
    // captured length.
    const auto air = decodeAirPacket(127, rt + frame, rt.size() + frame.size(), log);
    ASSERT_TRUE(air.has_value());
    EXPECT_EQ(air->airtimeUs, 192u + 8 * frame.size());
    // cut short by the capture: the length on the air is the packet's as it was
    EXPECT_EQ(decodeAirPacket(127, rt + frame, rt.size() + frame.size() + 100, log)->airtimeUs,
              192u + 8 * (frame.size() + 100));
    Bytes bad = rt;
    // 0x40 in the flags byte marks a bad FCS, which must make decodeAirPacket return nothing.
    bad[8] |= 0x40;
    EXPECT_FALSE(decodeAirPacket(127, bad + frame, bad.size() + frame.size(), log).has_value());

    // The two-byte third packet is too short to decode, so only the two radiotap packets become
    // frames. The second must carry the 1000 given to its packet as its replay time.
    const Bytes file = testing::pcapFile(127, {{0, rt + frame}, {1000, rt + frame}, {2500, Bytes{1, 2}}});
    const auto read = readCaptureBytes(file);
    ASSERT_TRUE(read.contents.has_value());
    ASSERT_EQ(read.contents->air.frames.size(), 2u);
    EXPECT_EQ(read.contents->air.frames[1].replayUs, 1000);
}

}  // namespace
}  // namespace nimbrela
