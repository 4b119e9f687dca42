// The monitor source's side of the pipe: a pcapng stream as the capture
// helper writes it read through the capture decoder, and streams that are
// empty, not pcapng, of another link type or broken off; then the capture
// helper program itself, which checks its arguments and does nothing else.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "FrameBuilder.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "wlan/WlanClient.h"
#include "wlan/monitor/CaptureHelperProtocol.h"
#include "wlan/monitor/MonitorService.h"
#include "wlan/monitor/PcapngStream.h"

namespace nimbrela {
namespace {

using testing::Bytes;
using testing::operator+;

const Bytes kAp = testing::mac(0xa0), kPhone = testing::mac(0x51);

// Builds a pcapng stream with a radiotap link type and snap length 4096. Even-numbered packets are
// beacons for SSID "Lab" and odd ones are to-DS data frames from kPhone, all on 2437 MHz.
// Timestamps step by 1000 from a fixed start; 40 packets give 20 of each kind.
Bytes helperStream(size_t packets) {
    Bytes out = pcapngStreamHeader(kLinkTypeRadiotap, 4096);
    const Bytes beacon = testing::radiotap(2437, -40) + testing::beaconFrame(kAp, testing::ssidElement("Lab"));
    const Bytes data = testing::radiotap(2437, -50) + testing::dataFrame(testing::kToDs, kAp, kPhone, kAp);
    for (size_t i = 0; i < packets; ++i) {
        const Bytes& p = i % 2 ? data : beacon;
        appendPcapngPacket(out, 1'700'000'000'000'000ull + i * 1000, p, static_cast<uint32_t>(p.size()));
    }
    return out;
}

// A service reading `bytes` from a pipe, written whole and closed; waits until it read to the end.
std::unique_ptr<MonitorService> serviceReading(const Bytes& bytes) {
    // The read end goes to the service. The writer thread closes its end after the last byte,
    // which is what lets the service see the end of the stream.
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    std::thread writer([fd = fds[1], bytes] {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            // A failed or zero-length write stops the loop, so the reader sees a shorter stream.
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::close(fd);
    });
    auto service = std::make_unique<MonitorService>(fds[0], -1, "test0");
    writer.join();
    // First waits, for at most 500 rounds of 2 ms, until a packet arrives or the stream ends. The
    // loop below then reads on until it ends or the same bound runs out.
    for (int i = 0; i < 500; ++i) {
        if (service->exhausted() || service->packetsTakenIn() > 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        service->takeIn();
    }
    for (int i = 0; i < 500 && !service->exhausted(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        service->takeIn();
    }
    return service;
}

TEST(MonitorSource, ReadsTheHelpersStreamThroughTheCaptureDecoder) {
    // 40 packets are counted as taken in, with none dropped and all 40 kept in the air log. The
    // scan check below goes through WlanClient, the same path used for a capture.
    auto service = serviceReading(helperStream(40));
    EXPECT_TRUE(service->exhausted());
    EXPECT_EQ(service->lastErrorText(), "");
    EXPECT_EQ(service->packetsTakenIn(), 40u);
    EXPECT_EQ(service->droppedPackets(), 0u);
    ASSERT_NE(service->airLog(), nullptr);
    EXPECT_EQ(service->airLog()->frames.size(), 40u);
    // every AP view reads it as it reads a capture
    WlanClient client(*service);
    ASSERT_FALSE(client.pickBestInterface().empty());
    const auto scan = client.readScan();
    EXPECT_GT(scan.bssList.size(), 8u);
}

TEST(MonitorSource, BadStreamsEndWithAClearError) {
    // Dropping the last 7 bytes breaks only the tenth packet, so 9 frames are still expected
    // before the error.
    Bytes cut = helperStream(10);
    cut.resize(cut.size() - 7);
    Bytes ethernet = pcapngStreamHeader(1, 4096);
    appendPcapngPacket(ethernet, 0, Bytes(60, 0), 60);
    Bytes hugeLength = pcapngStreamHeader(kLinkTypeRadiotap, 4096);
    // Block type 6 with a total length of 0x7FFFFFFF. The stream must stop with the corruption
    // error rather than wait for that many bytes.
    const Bytes block{6, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f};  // an enhanced packet block claiming 2 GiB
    hugeLength = hugeLength + block;
    const struct {
        const char* name;
        Bytes bytes;
        const char* said;
        size_t frames;
    } cases[] = {
        {"Empty", {}, "書かずに終わりました", 0},
        {"NotPcapng", Bytes(64, 'x'), "pcapng ではないか", 0},
        {"Ethernet", ethernet, "802.11 のフレームではありません", 0},
        {"CutInAPacket", cut, "途中で壊れています", 9},
        {"HugeBlock", hugeLength, "途中で壊れています", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto service = serviceReading(c.bytes);
        EXPECT_TRUE(service->exhausted());
        // The error text is matched as a substring, so wording around the expected phrase may
        // change.
        EXPECT_NE(service->lastErrorText().find(c.said), std::string::npos) << service->lastErrorText();
        EXPECT_EQ(service->airLog()->frames.size(), c.frames);
    }
}

// ---------------------------------------------------------------------------
// The helper program

std::string captureHelper() { return testing::builtProgram(std::string("app/") + kCaptureHelperName); }

TEST(CaptureHelperProgram, RefusesBadArgumentsAndWritesNothing) {
    const testing::ScratchDir scratch;
    // Covers missing fields, a non-numeric index, an unknown channel spec, extra words,
    // out-of-range numbers and a negative index. The quoted `'3;id'` reaches the helper as one
    // argument. Each must give the bad-arguments status, no stdout and exactly the usage line.
    for (const char* arguments : {"", "3", "wlan0 all", "3 every", "3 all 5", "3 all 99999", "'3;id' all", "3 0",
                                  "3 all 200 extra", "-1 all"}) {
        const testing::ProgramRun run = testing::runProgram(captureHelper() + " " + arguments, scratch);
        EXPECT_EQ(run.status, kCaptureBadArguments) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_EQ(run.err, "usage: nimbrela-capture-helper IFINDEX all|1,6,11|CHANNEL [DWELL_MS]\n") << arguments;
    }
    // The loopback interface is no wireless interface (or this machine has no nl80211 at all).
    const testing::ProgramRun loopback = testing::runProgram(captureHelper() + " 1 all", scratch);
    // Index 1 is normally loopback. Either the not-wireless or the no-nl80211 status is accepted,
    // and stderr holds at most one line.
    EXPECT_TRUE(loopback.status == kCaptureNotWireless || loopback.status == kCaptureNoNl80211) << loopback.err;
    EXPECT_EQ(loopback.out, "");
    EXPECT_LE(std::count(loopback.err.begin(), loopback.err.end(), '\n'), 1) << loopback.err;
}

TEST(CaptureHelperProgram, NoLibraryActsOnTheCallersEnvironmentAndNothingButNetlinkIsLinked) {
    const testing::ScratchDir scratch;
    // Sets the libnl debug variables in the helper's environment. No "DBG" text may reach stderr,
    // so the helper must not act on them.
    const testing::ProgramRun run = testing::runProgram("env NLCB=debug NLDBG=4 " + captureHelper() + " 1 6", scratch);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find("DBG"), std::string::npos) << run.err;
    // Reads the helper's dynamic library list with ldd. libnl-genl-3 and libcap must be present
    // and none of the unwanted names may appear.
    const std::string libraries = testing::runProgram("ldd " + captureHelper(), scratch).out;
    EXPECT_NE(libraries.find("libnl-genl-3"), std::string::npos) << libraries;
    EXPECT_NE(libraries.find("libcap"), std::string::npos) << libraries;
    for (const char* unwanted : {"Qt", "libpcap", "libsystemd", "libmicrohttpd"})
        EXPECT_EQ(libraries.find(unwanted), std::string::npos) << unwanted << " in\n" << libraries;
}

}  // namespace
}  // namespace nimbrela
