/*
 * Replays an in-memory pcap of beacon frames through CaptureService and checks the BSS lists it
 * returns. Each test builds beacons at chosen capture times, and the Replay fixture hands the
 * service a clock it controls through `options.now`, so time moves only when a test moves it. With
 * `stepWindows` set, each `scan` moves to the next 3 s window of the capture. Without it, the
 * window follows the fake wall clock multiplied by `speed`. Results are read back from the list
 * bytes as (last BSSID octet, RSSI) pairs, so an assertion names an AP by its final octet.
 */
#include <gtest/gtest.h>

#include "FrameBuilder.h"
#include "wlan/ByteReader.h"
#include "wlan/capture/CaptureService.h"

namespace nimbrela {
namespace {

using testing::Bytes;
using testing::operator+;
using testing::Packet;
using Clock = std::chrono::steady_clock;

// Packet times and `windowUs` are in microseconds, so one second is 10^6.
constexpr int64_t kSecond = 1000000;

// Every beacon is on 2437 MHz with the same SSID "AP", so entries differ only in the last BSSID
// octet and the signal.
Packet beaconAt(int64_t timeUs, uint8_t last, int8_t signal) {
    return {timeUs,
            testing::radiotap(2437, signal) + testing::beaconFrame(testing::mac(last), testing::ssidElement("AP"))};
}

// (last BSSID octet, RSSI) of every entry of a BSS list, read at the layout's offsets.
std::vector<std::pair<int, int>> entriesOf(const Buffer& list) {
    std::vector<std::pair<int, int>> out;
    // The entry count is the dword at offset 4 of the list header. Entries follow the header back
    // to back, each `kBssEntrySize` bytes long, and byte 5 of the BSSID is its last octet.
    const uint32_t count = readDword(list, 4);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t base = layout::kBssListHeader + i * layout::kBssEntrySize;
        out.emplace_back(list.at(base + layout::kBssBssid + 5), readLong(list, base + layout::kBssRssi));
    }
    return out;
}

struct Replay {
    // The fake clock starts at a fixed nonzero point and tests move it forward by adding to `now`.
    Clock::time_point now = Clock::time_point{} + std::chrono::hours(1);
    std::unique_ptr<CaptureService> service;

    Replay(const std::vector<Packet>& packets, bool stepWindows, double speed = 1.0) {
        auto read = readCaptureBytes(testing::pcapFile(127, packets));
        EXPECT_TRUE(read.contents.has_value()) << read.error;
        ReplayOptions options;
        options.stepWindows = stepWindows;
        options.speed = speed;
        options.windowUs = 3 * kSecond;
        // The lambda captures `this`, so the service reads the current `now` at each call. A
        // Replay must therefore stay at the address where it was built.
        options.now = [this] { return now; };
        service = std::make_unique<CaptureService>(std::move(*read.contents), "test.pcap", options);
    }
    std::vector<std::pair<int, int>> list() {
        Buffer out;
        // Handle 1 and the service's own interface GUID are the arguments every call here uses.
        EXPECT_EQ(service->getNetworkBssList(1, CaptureService::interfaceGuid(), out), WlanError::None);
        return entriesOf(out);
    }
    void scan() { EXPECT_EQ(service->scan(1, CaptureService::interfaceGuid()), WlanError::None); }
};

using Entries = std::vector<std::pair<int, int>>;

// Frames at 0, 1, 2, 4 and 7 s with 3 s windows give three windows: [0, 3] holds APs 1 and 2 (AP
// 1's later -40 replaces its -50), then the 4 s frame, then the 7 s frame.
TEST(CaptureService, StepsWindowByWindowWithTheLatestFrameOfEachBssid) {
    Replay r({beaconAt(0, 1, -50), beaconAt(1 * kSecond, 2, -70), beaconAt(2 * kSecond, 1, -40),
              beaconAt(4 * kSecond, 3, -60), beaconAt(7 * kSecond, 2, -65)},
             true);
    // Before any request the first window [0, 3 s] is already heard.
    EXPECT_EQ(r.list(), (Entries{{1, -40}, {2, -70}}));
    EXPECT_FALSE(r.service->exhausted());
    r.scan();
    EXPECT_EQ(r.list(), (Entries{{3, -60}}));
    EXPECT_FALSE(r.service->exhausted());
    r.scan();
    // `scan` alone does not mark the end; only reading the last window's list does.
    EXPECT_FALSE(r.service->exhausted()) << "the last window has not been read yet";
    EXPECT_EQ(r.list(), (Entries{{2, -65}}));
    EXPECT_TRUE(r.service->exhausted());
    // At the end the replay stays on its last window.
    r.scan();
    EXPECT_EQ(r.list(), (Entries{{2, -65}}));
}

TEST(CaptureService, EachEntryIsStampedWithItsFrameTimeOnTheReplayClock) {
    // AP 1 is heard at 0 s and again at 2.5 s, so its stamp must come from the later frame.
    Replay r({beaconAt(0, 1, -50), beaconAt(1 * kSecond, 2, -70), beaconAt(2500000, 1, -40)}, true);
    Buffer out;
    ASSERT_EQ(r.service->getNetworkBssList(1, CaptureService::interfaceGuid(), out), WlanError::None);
    // The window ends at 3 s; AP 1 was last heard at 2.5 s, AP 2 at 1 s (100 ns units).
    EXPECT_EQ(r.service->hostClockNow(), uint64_t{30'000'000});
    // The 64-bit host timestamp is stored as two dwords, low half first.
    const auto heardAt = [&](size_t i) {
        const size_t at = layout::kBssListHeader + i * layout::kBssEntrySize + layout::kBssHostTimestamp;
        return uint64_t{readDword(out, at + 4)} << 32 | readDword(out, at);
    };
    EXPECT_EQ(heardAt(0), uint64_t{25'000'000});
    EXPECT_EQ(heardAt(1), uint64_t{10'000'000});
}

TEST(CaptureService, FollowsTheWallClockTimesTheReplaySpeed) {
    Replay r({beaconAt(0, 1, -50), beaconAt(4 * kSecond, 2, -50), beaconAt(9 * kSecond, 3, -50),
              beaconAt(18 * kSecond, 4, -50), beaconAt(27 * kSecond, 5, -50)},
             false, 2.0);
    // The clock starts at the end of the first window, 3 s, and only the 0 s frame lies before it.
    EXPECT_EQ(r.list(), (Entries{{1, -50}}));
    r.now += std::chrono::seconds(1);  // 2 s of capture: the clock is at 5 s, the window (2 s, 5 s]
    r.scan();
    EXPECT_EQ(r.list(), (Entries{{2, -50}}));
    r.now += std::chrono::milliseconds(100);  // 0.2 s more: a window is never shorter than 3 s
    r.scan();
    EXPECT_EQ(r.list(), (Entries{{2, -50}}));
    r.now += std::chrono::seconds(10);  // 20 s of capture at once: all of it is the window
    r.scan();
    // The clock is at 25.2 s, so the window (5.2 s, 25.2 s] takes the frames at 9 and 18 s and
    // leaves the 27 s frame for later.
    EXPECT_EQ(r.list(), (Entries{{3, -50}, {4, -50}}));
    EXPECT_FALSE(r.service->exhausted());
    r.now += std::chrono::seconds(1);  // the clock passes the last frame at 27 s
    r.scan();
    // 2 s more of capture puts the clock at 27.2 s, past the last frame, so the service reports
    // exhausted.
    EXPECT_EQ(r.list(), (Entries{{5, -50}}));
    EXPECT_TRUE(r.service->exhausted());
}

TEST(CaptureService, AFileShorterThanOneWindowShowsEverything) {
    // All three frames fit in the first 3 s window, so the first list already holds the whole
    // file, with AP 1 at its later -55.
    Replay r({beaconAt(0, 1, -50), beaconAt(kSecond, 2, -60), beaconAt(2 * kSecond, 1, -55)}, true);
    EXPECT_EQ(r.list(), (Entries{{1, -55}, {2, -60}}));
    EXPECT_TRUE(r.service->exhausted());
}

TEST(CaptureService, ACaptureWithoutBeaconsEndsAtOnce) {
    // Three arbitrary bytes are not a beacon, so no entry is ever produced.
    Replay r({{0, Bytes{1, 2, 3}}}, true);
    EXPECT_TRUE(r.list().empty());
    EXPECT_TRUE(r.service->exhausted());
}

TEST(CaptureService, AnswersTheOtherCallsNeutrally) {
    Replay r({beaconAt(0, 1, -50)}, true);
    Buffer out;
    ASSERT_EQ(r.service->enumInterfaces(1, out), WlanError::None);
    EXPECT_EQ(readDword(out, 0), 1u);
    const Guid guid = CaptureService::interfaceGuid();
    EXPECT_TRUE(std::equal(guid.begin(), guid.end(), out.begin() + layout::kInterfaceListHeader));
    EXPECT_EQ(readDword(out, layout::kInterfaceListHeader + layout::kInterfaceState), layout::kStateDisconnected);

    // With no live link, the connection, statistics and channel queries fail, while the radio
    // state query still succeeds.
    EXPECT_NE(r.service->queryInterface(1, guid, WlanOpcode::CurrentConnection, out), WlanError::None);
    EXPECT_NE(r.service->queryInterface(1, guid, WlanOpcode::Statistics, out), WlanError::None);
    EXPECT_NE(r.service->queryInterface(1, guid, WlanOpcode::ChannelNumber, out), WlanError::None);
    ASSERT_EQ(r.service->queryInterface(1, guid, WlanOpcode::RadioState, out), WlanError::None);
    EXPECT_EQ(readDword(out, 0), 0u) << "no PHY: the radio state is unknown";
    const Guid other{};
    // Any GUID other than `interfaceGuid()` is rejected with NotFound.
    EXPECT_EQ(r.service->scan(1, other), WlanError::NotFound);
    EXPECT_EQ(r.service->getNetworkBssList(1, other, out), WlanError::NotFound);
}

TEST(CaptureService, OpenExplainsAMissingFile) {
    const auto opened = CaptureService::open("/nonexistent/nimbrela/none.pcap", {});
    EXPECT_EQ(opened.service, nullptr);
    // The error text must contain a fixed Japanese phrase; the service pointer is null.
    EXPECT_NE(opened.error.find("見つかりません"), std::string::npos);
}

}  // namespace
}  // namespace nimbrela
