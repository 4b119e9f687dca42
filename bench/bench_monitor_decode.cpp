// Decoding a monitor source's stream: a pcapng stream of every kind of frame
// (beacons, data, QoS data, control, probe requests ...) read through
// libpcap, each packet decoded as a beacon where it is one and as an air
// frame, and every air frame added to the client tracker: the path a monitor
// interface's frames take. The stream is built in memory from the radiotap
// packets of the real captures in ../shared/captures, repeated with fresh
// timestamps. Reports frames a second on one core.

#include <benchmark/benchmark.h>
#include <pcap/pcap.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "analysis/ClientTracker.h"
#include "wlan/capture/CaptureReader.h"

#include "SharedCaptures.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kFrames = 200'000;
constexpr int64_t kSpacingUs = 100;  // 10,000 frames a second: a busy channel

using nimbrela::bench::capturesDir;
using nimbrela::bench::forEachRadiotapPacket;

// Every radiotap packet of the real captures, whatever frame it holds.
std::vector<std::vector<uint8_t>> realPackets(const fs::path& dir) {
    std::vector<std::vector<uint8_t>> packets;
    forEachRadiotapPacket(dir, [&](std::span<const uint8_t> packet, bool whole) {
        if (whole) packets.emplace_back(packet.begin(), packet.end());
    });
    return packets;
}

void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A pcapng stream as the capture helper writes it: section header, one
// radiotap interface, enhanced packet blocks.
std::vector<uint8_t> pcapngStream(const std::vector<std::vector<uint8_t>>& packets) {
    std::vector<uint8_t> b;
    const auto block = [&b](uint32_t type, const std::vector<uint8_t>& body) {
        const uint32_t length = static_cast<uint32_t>(12 + (body.size() + 3) / 4 * 4);
        put32(b, type);
        put32(b, length);
        b.insert(b.end(), body.begin(), body.end());
        while (b.size() % 4) b.push_back(0);
        put32(b, length);
    };
    std::vector<uint8_t> shb;
    put32(shb, 0x1a2b3c4d);
    put32(shb, 1);  // version 1.0
    put32(shb, 0xffffffff);
    put32(shb, 0xffffffff);  // section length not given
    block(0x0a0d0d0a, shb);
    std::vector<uint8_t> idb;
    put32(idb, DLT_IEEE802_11_RADIO);
    put32(idb, 65535);
    block(1, idb);
    for (size_t i = 0; i < kFrames; ++i) {
        const auto& packet = packets[i % packets.size()];
        const uint64_t t = 1'700'000'000'000'000ull + i * kSpacingUs;
        std::vector<uint8_t> epb;
        put32(epb, 0);
        put32(epb, static_cast<uint32_t>(t >> 32));
        put32(epb, static_cast<uint32_t>(t));
        put32(epb, static_cast<uint32_t>(packet.size()));
        put32(epb, static_cast<uint32_t>(packet.size()));
        epb.insert(epb.end(), packet.begin(), packet.end());
        block(6, epb);
    }
    return b;
}

void BM_MonitorStreamDecode(benchmark::State& state) {
    const auto packets = realPackets(capturesDir());
    if (packets.empty()) {
        state.SkipWithError("no captures in ../shared/captures");
        return;
    }
    const std::vector<uint8_t> stream = pcapngStream(packets);
    size_t frames = 0;
    for (auto _ : state) {
        auto read = nimbrela::readCaptureBytes(stream);
        nimbrela::ClientTracker tracker;
        tracker.addFrom(read.contents->air, std::numeric_limits<int64_t>::max());
        const auto report = tracker.report();
        benchmark::DoNotOptimize(report.bsses.data());
        frames += read.contents->packets;
    }
    state.SetItemsProcessed(static_cast<int64_t>(frames));
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["stream_MB"] = static_cast<double>(stream.size()) / 1e6;
}
BENCHMARK(BM_MonitorStreamDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
