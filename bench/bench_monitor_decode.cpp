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
#include "wlan/monitor/PcapngStream.h"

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

// A pcapng stream as the capture helper writes it, through the helper's own writer.
std::vector<uint8_t> pcapngStream(const std::vector<std::vector<uint8_t>>& packets) {
    std::vector<uint8_t> b = nimbrela::pcapngStreamHeader(nimbrela::kLinkTypeRadiotap, 65535);
    for (size_t i = 0; i < kFrames; ++i) {
        const auto& packet = packets[i % packets.size()];
        const uint64_t t = 1'700'000'000'000'000ull + i * kSpacingUs;
        nimbrela::appendPcapngPacket(b, t, packet, static_cast<uint32_t>(packet.size()));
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
