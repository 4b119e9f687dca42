#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "FrameBuilder.h"
#include "wlan/capture/CaptureReader.h"

namespace nimbrela {
namespace {

using testing::Bytes;
using testing::operator+;
using testing::Packet;

constexpr uint32_t kRadiotap = 127, kPlain80211 = 105, kEthernet = 1;

Bytes beaconWithRadiotap(uint8_t last, uint16_t freq, int8_t signal, const Bytes& ies = testing::ssidElement("AP")) {
    return testing::radiotap(freq, signal) + testing::beaconFrame(testing::mac(last), ies);
}

TEST(CaptureReader, ReadsBeaconsAndProbeResponsesFromPcapAndPcapng) {
    Bytes withFcs = testing::radiotap(5180, -55, 0x10) +
                    testing::beaconFrame(testing::mac(3), testing::ssidElement("F")) + Bytes{0xde, 0xad, 0xbe, 0xef};
    Bytes badFcs = testing::radiotap(5180, -55, 0x50) + testing::beaconFrame(testing::mac(4), {});
    Bytes probeRequest = testing::radiotap(2412, -20) + testing::beaconFrame(testing::mac(5), {}, 4);
    // The same frame, but the capture kept only its first bytes: nothing to strip.
    Bytes cutWithFcs =
        testing::radiotap(5180, -55, 0x10) + testing::beaconFrame(testing::mac(6), testing::ssidElement("F"));
    const std::vector<Packet> packets = {
        {0, beaconWithRadiotap(1, 2437, -40)},
        {100, testing::radiotap(2412, -70) + testing::beaconFrame(testing::mac(2), {}, 5)},
        {200, withFcs},
        {300, badFcs},        // a frame the receiver saw damaged is not believed
        {400, probeRequest},  // not an AP's frame
        {500, Bytes{1, 2, 3}},
        {600, cutWithFcs, static_cast<uint32_t>(cutWithFcs.size() + 40)},
    };
    for (const Bytes& file : {testing::pcapFile(kRadiotap, packets), testing::pcapngFile(kRadiotap, packets)}) {
        const auto read = readCaptureBytes(file);
        ASSERT_TRUE(read.contents.has_value()) << read.error;
        const CaptureContents& c = *read.contents;
        EXPECT_EQ(c.packets, 7u);
        EXPECT_FALSE(c.truncated);
        ASSERT_EQ(c.frames.size(), 4u);
        EXPECT_EQ(c.frames[0].freqMhz, 2437u);
        EXPECT_EQ(c.frames[0].signalDbm, -40);
        EXPECT_EQ(c.frames[1].bssid[5], 2);
        EXPECT_EQ(c.frames[1].replayUs, 100);
        // The FCS is not an element.
        EXPECT_EQ(Bytes(c.iesOf(c.frames[2]).begin(), c.iesOf(c.frames[2]).end()), testing::ssidElement("F"));
        EXPECT_EQ(Bytes(c.iesOf(c.frames[3]).begin(), c.iesOf(c.frames[3]).end()), testing::ssidElement("F"));
    }
}

TEST(CaptureReader, ReplayTimeNeverGoesBackAndSkipsLongGaps) {
    const int64_t decadesUs = int64_t{30} * 365 * 24 * 3600 * 1000000;
    const std::vector<Packet> packets = {
        {1000000, beaconWithRadiotap(1, 2412, -40)},
        {2000000, beaconWithRadiotap(1, 2412, -40)},
        {1500000, beaconWithRadiotap(1, 2412, -40)},    // back in time: no step
        {decadesUs, beaconWithRadiotap(1, 2412, -40)},  // far ahead: at most the longest gap
        {decadesUs + 1000000, beaconWithRadiotap(1, 2412, -40)},
        {2500000, beaconWithRadiotap(1, 2412, -40)},  // back again
    };
    const auto read = readCaptureBytes(testing::pcapFile(kRadiotap, packets));
    ASSERT_TRUE(read.contents.has_value());
    std::vector<int64_t> times;
    for (const auto& f : read.contents->frames) times.push_back(f.replayUs);
    const int64_t gap = kMaxReplayGapUs;
    EXPECT_EQ(times, (std::vector<int64_t>{0, 1000000, 1000000, 1000000 + gap, 2000000 + gap, 2000000 + gap}));
}

TEST(CaptureReader, KeepsWhatWasReadOfATruncatedFile) {
    Bytes file =
        testing::pcapFile(kRadiotap, {{0, beaconWithRadiotap(1, 2412, -40)}, {10, beaconWithRadiotap(2, 2412, -40)}});
    file.resize(file.size() - 10);
    const auto read = readCaptureBytes(file);
    ASSERT_TRUE(read.contents.has_value());
    EXPECT_TRUE(read.contents->truncated);
    EXPECT_EQ(read.contents->frames.size(), 1u);
}

TEST(CaptureReader, TakesTheAnnouncedChannelWhenTheCaptureHasNoRadioHeader) {
    struct Case {
        Bytes ies;
        uint32_t freq;
    };
    const Case cases[] = {
        {testing::element(3, {6}), 2437},                                  // DS Parameter Set
        {testing::paddedElement(61, 22, {36, 5}), 5180},                 // HT Operation primary channel
        {testing::element(3, {11}) + testing::paddedElement(61, 22, {1, 0}), 2462},  // DS first
        // HE Operation with 6 GHz Operation Information (bit 17): primary channel 37
        {Bytes{255, 12, 36, 0x00, 0x00, 0x02, 0x05, 0xfc, 0xff, 37, 0x00, 39, 39, 0x01}, 6135},
        {testing::ssidElement("x"), 0},
    };
    for (const Case& c : cases) {
        const auto read =
            readCaptureBytes(testing::pcapFile(kPlain80211, {{0, testing::beaconFrame(testing::mac(1), c.ies)}}));
        ASSERT_TRUE(read.contents.has_value());
        ASSERT_EQ(read.contents->frames.size(), 1u);
        EXPECT_EQ(read.contents->frames[0].freqMhz, c.freq);
        EXPECT_FALSE(read.contents->frames[0].signalDbm.has_value());
    }
    // Radiotap without a Channel field: the elements say it.
    Bytes onlyFlags{0, 0, 9, 0, 0x02, 0, 0, 0, 0};
    const auto read = readCaptureBytes(testing::pcapFile(
        kRadiotap, {{0, onlyFlags + testing::beaconFrame(testing::mac(1), testing::element(3, {1}))}}));
    ASSERT_EQ(read.contents->frames.size(), 1u);
    EXPECT_EQ(read.contents->frames[0].freqMhz, 2412u);
}

// A hopping receiver stamps its own frequency on what it hears: the AP's own
// elements say its channel, and the band follows that channel.
TEST(CaptureReader, TakesTheAnnouncedChannelOverTheReceiversFrequency) {
    struct Case {
        const char* name;
        uint16_t heardMhz;
        Bytes ies;
        uint32_t freq;
    };
    const Case cases[] = {
        {"5 GHz beacon heard at 2412", 2412, testing::paddedElement(61, 22, {149, 5}), 5745},
        {"neighbouring channel", 2467, testing::element(3, {10}), 2457},
        {"6 GHz information", 5180, Bytes{255, 12, 36, 0x00, 0x00, 0x02, 0x05, 0xfc, 0xff, 37, 0x02, 39, 0, 0x01},
         6135},
        {"nothing announced", 5220, testing::ssidElement("x"), 5220},
    };
    for (const Case& c : cases) {
        const auto read =
            readCaptureBytes(testing::pcapFile(kRadiotap, {{0, beaconWithRadiotap(1, c.heardMhz, -40, c.ies)}}));
        ASSERT_TRUE(read.contents.has_value()) << c.name;
        ASSERT_EQ(read.contents->frames.size(), 1u) << c.name;
        EXPECT_EQ(read.contents->frames[0].freqMhz, c.freq) << c.name;
    }
}

// The other capture headers in front of 802.11 frames: PPI with its 802.11-Common
// field, AVS, and Prism (also carrying AVS headers, as some drivers write them).
TEST(CaptureReader, ReadsTheOtherRadioHeaders) {
    const Bytes frame = testing::beaconFrame(testing::mac(7), testing::ssidElement("P"));
    Bytes ppiCommon;
    testing::put64(ppiCommon, 0);       // TSF
    testing::put16(ppiCommon, 0x0001);  // flags: FCS present
    testing::put16(ppiCommon, 0);       // rate
    testing::put16(ppiCommon, 5745);    // frequency
    testing::put16(ppiCommon, 0);       // channel flags
    ppiCommon.insert(ppiCommon.end(), {0, 0, static_cast<uint8_t>(-58), 0});
    Bytes ppi{0, 0};
    testing::put16(ppi, static_cast<uint16_t>(8 + 4 + ppiCommon.size()));
    testing::put32(ppi, 105);
    testing::put16(ppi, 2);
    testing::put16(ppi, static_cast<uint16_t>(ppiCommon.size()));
    ppi = ppi + ppiCommon + frame + Bytes{1, 2, 3, 4};

    Bytes avs{0x80, 0x21, 0x10, 0x01, 0, 0, 0, 64};
    avs.resize(64, 0);
    Bytes prism(144, 0);

    struct Case {
        const char* name;
        int linkType;
        Bytes packet;
        uint32_t freq;
        std::optional<int8_t> signal;
    };
    const Case cases[] = {
        {"ppi", 192, ppi, 5745, -58},
        {"avs", 163, avs + frame, 0, {}},
        {"avs-as-prism", 119, avs + frame, 0, {}},
        {"prism", 119, prism + frame, 0, {}},
    };
    for (const Case& c : cases) {
        CaptureContents contents;
        HeardFrame heard;
        ASSERT_TRUE(decodePacket(c.linkType, c.packet, contents, heard)) << c.name;
        EXPECT_EQ(heard.bssid[5], 7) << c.name;
        EXPECT_EQ(heard.freqMhz, c.freq) << c.name;
        EXPECT_EQ(heard.signalDbm, c.signal) << c.name;
        EXPECT_EQ(Bytes(contents.iesOf(heard).begin(), contents.iesOf(heard).end()), testing::ssidElement("P"))
            << c.name;
    }
    // Headers that claim more than the packet holds.
    Bytes longPpi = ppi;
    longPpi[2] = 0xff;
    longPpi[3] = 0xff;
    Bytes longAvs = avs + frame;
    longAvs[6] = 0xff;
    for (const auto& [linkType, packet] : {std::pair{192, longPpi}, {163, longAvs}, {119, Bytes(100, 0)}}) {
        CaptureContents contents;
        HeardFrame heard;
        EXPECT_FALSE(decodePacket(linkType, packet, contents, heard)) << linkType;
    }
}

// An AP repeats its elements ten times a second: a block its BSSID sent lately
// is kept once, and every frame still reads back exactly what it carried.
TEST(CaptureReader, FramesThatRepeatTheirBssidsElementsShareOneCopy) {
    const auto tim = [](uint8_t count) { return testing::ssidElement("Hall") + testing::element(5, {count, 3, 0, 0}); };
    struct Sent {
        uint8_t ap;
        Bytes ies;
    };
    const std::vector<Sent> sent = {
        {1, tim(0)},
        {1, tim(0)},  // the same block again: shared
        {2, tim(0)},  // another AP's identical block: its own
        {1, tim(2)},
        {1, tim(1)},  // a DTIM count cycling through a few blocks: each kept once
        {1, tim(0)},
        {1, tim(2)},
        {1, tim(9)},
        {1, tim(8)},
        {1, tim(7)},                        // more blocks than are remembered push out the oldest
        {1, tim(0)},                        // so this one is stored again
        {1, testing::ssidElement("Hall")},  // a shorter block with the same start
    };
    std::vector<Packet> packets;
    for (size_t i = 0; i < sent.size(); ++i)
        packets.push_back({static_cast<int64_t>(i) * 102400, beaconWithRadiotap(sent[i].ap, 2412, -50, sent[i].ies)});
    const auto read = readCaptureBytes(testing::pcapFile(kRadiotap, packets));
    ASSERT_TRUE(read.contents.has_value());
    const CaptureContents& c = *read.contents;
    ASSERT_EQ(c.frames.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(Bytes(c.iesOf(c.frames[i]).begin(), c.iesOf(c.frames[i]).end()), sent[i].ies) << i;
    EXPECT_EQ(c.frames[1].ieOffset, c.frames[0].ieOffset);
    EXPECT_NE(c.frames[2].ieOffset, c.frames[0].ieOffset);
    EXPECT_EQ(c.frames[5].ieOffset, c.frames[0].ieOffset);
    EXPECT_EQ(c.frames[6].ieOffset, c.frames[3].ieOffset);
    EXPECT_NE(c.frames[10].ieOffset, c.frames[0].ieOffset);
    // Stored: tim(0) for each AP, tim(2), tim(1), tim(9), tim(8), tim(7), tim(0) again, the short block.
    EXPECT_EQ(c.ieBytes.size(), 8 * tim(0).size() + testing::ssidElement("Hall").size());
    EXPECT_TRUE(c.recentIes.empty());  // the index serves the reading only
}

TEST(CaptureReader, ExplainsWhatItCannotRead) {
    EXPECT_FALSE(readCaptureBytes(Bytes{}).error.empty());
    EXPECT_FALSE(readCaptureBytes(Bytes(100, 0x42)).error.empty());
    const auto ethernet = readCaptureBytes(testing::pcapFile(kEthernet, {{0, Bytes(60, 0)}}));
    EXPECT_FALSE(ethernet.contents.has_value());
    EXPECT_NE(ethernet.error.find("リンク種別"), std::string::npos) << ethernet.error;

    const auto dir = std::filesystem::temp_directory_path() / ("nimbrela-capture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string text = (dir / "notes.txt").string();
    std::ofstream(text) << "not a capture\n";
    const std::string empty = (dir / "empty.pcap").string();
    std::ofstream{empty};
    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {(dir / "missing.pcap").string(), "見つかりません"},
        {dir.string(), "通常のファイルではありません"},
        {text, "形式"},
        {empty, "空です"},
    };
    for (const Case& c : cases) {
        const auto read = readCaptureFile(c.path);
        EXPECT_FALSE(read.contents.has_value());
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.path), std::string::npos) << read.error;
    }
    std::filesystem::remove_all(dir);
}

TEST(CaptureReader, BssFieldsCarryTheServiceUnits) {
    const Bytes ies =
        testing::ssidElement("Lab-5G") + testing::element(1, {0x8c, 0x12, 0x98}) + testing::paddedElement(45, 26, {0x0c, 0});
    const auto read = readCaptureBytes(
        testing::pcapFile(kRadiotap, {{0, testing::radiotap(5180, -27) + testing::beaconFrame(testing::mac(9), ies)}}));
    ASSERT_EQ(read.contents->frames.size(), 1u);
    const layout::BssFields bss = bssFieldsOf(*read.contents, read.contents->frames[0]);
    EXPECT_EQ(bss.centerFrequencyKhz, 5180000u);
    EXPECT_EQ(bss.rssiDbm, -27);
    EXPECT_EQ(bss.linkQuality, 100u);
    EXPECT_EQ(std::string(bss.ssid.begin(), bss.ssid.end()), "Lab-5G");
    EXPECT_EQ(bss.phyType, layout::kPhyHt);
    EXPECT_EQ(bss.rates, (std::vector<uint16_t>{0x800c, 0x12, 0x8018}));
    EXPECT_EQ(bss.beaconPeriodTu, 100);
    EXPECT_EQ(bss.capability, 0x0411);
    EXPECT_EQ(bss.ies, ies);

    // A capture without a signal field has no RSSI to give.
    const auto plain =
        readCaptureBytes(testing::pcapFile(kPlain80211, {{0, testing::beaconFrame(testing::mac(9), ies)}}));
    ASSERT_EQ(plain.contents->frames.size(), 1u);
    const layout::BssFields silent = bssFieldsOf(*plain.contents, plain.contents->frames[0]);
    EXPECT_EQ(silent.rssiDbm, std::nullopt);
    EXPECT_EQ(silent.linkQuality, 0u);
}

}  // namespace
}  // namespace nimbrela
