// Replaying a ~10 MB capture to its end with `nimbrela scan --format csv`,
// side by side with `tshark -T fields` extracting the same fields from the
// same file, and the ratio of the two measured in one run. The capture is
// built at start-up in a temporary file from the beacons and probe responses
// of the real captures in ../shared/captures, repeated with fresh timestamps;
// it is removed at the end.

#include <benchmark/benchmark.h>
#include <pcap/pcap.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SharedCaptures.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kTargetBytes = 10 * 1024 * 1024;
constexpr int64_t kSpacingUs = 3000;  // about 330 frames a second, a busy office

using nimbrela::bench::capturesDir;
using nimbrela::bench::forEachRadiotapPacket;

// The radiotap-framed beacons and probe responses of every real capture.
std::vector<std::vector<uint8_t>> realBeacons(const fs::path& dir) {
    std::vector<std::vector<uint8_t>> frames;
    forEachRadiotapPacket(dir, [&](std::span<const uint8_t> packet, bool) {
        if (packet.size() < 8) return;
        const size_t rt = packet[2] | (packet[3] << 8);
        if (rt + 24 > packet.size()) return;
        const uint8_t fc = packet[rt];
        if (fc == 0x80 || fc == 0x50) frames.emplace_back(packet.begin(), packet.end());
    });
    return frames;
}

struct BenchFile {
    fs::path path;
    size_t frames = 0;
    ~BenchFile() {
        if (!path.empty()) fs::remove(path);
    }
};

const BenchFile& benchFile() {
    static BenchFile file = [] {
        BenchFile f;
        const fs::path dir = capturesDir();
        if (dir.empty()) return f;
        const auto frames = realBeacons(dir);
        if (frames.empty()) return f;
        f.path = fs::temp_directory_path() / ("nimbrela-bench-" + std::to_string(::getpid()) + ".pcap");
        pcap_t* dead = pcap_open_dead(DLT_IEEE802_11_RADIO, 65535);
        pcap_dumper_t* out = pcap_dump_open(dead, f.path.c_str());
        size_t written = 24;
        int64_t t = 1'700'000'000LL * 1'000'000;
        while (written < kTargetBytes) {
            for (const auto& frame : frames) {
                pcap_pkthdr h{};
                h.ts.tv_sec = t / 1'000'000;
                h.ts.tv_usec = t % 1'000'000;
                h.caplen = h.len = static_cast<uint32_t>(frame.size());
                pcap_dump(reinterpret_cast<u_char*>(out), &h, frame.data());
                written += 16 + frame.size();
                t += kSpacingUs;
                ++f.frames;
            }
        }
        pcap_dump_close(out);
        pcap_close(dead);
        return f;
    }();
    return file;
}

size_t runDiscarding(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return 0;
    char buf[1 << 16];
    size_t total = 0, n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) total += n;
    ::pclose(pipe);
    return total;
}

void setLabel(benchmark::State& state, size_t outputBytes) {
    const BenchFile& f = benchFile();
    state.counters["capture_MB"] = static_cast<double>(fs::file_size(f.path)) / (1024 * 1024);
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["output_KB"] = static_cast<double>(outputBytes) / 1024;
}

// A folder of its own for the replay's settings and logs, removed at the end.
struct DataDir {
    fs::path path = fs::temp_directory_path() / ("nimbrela-bench-data-" + std::to_string(::getpid()));
    DataDir() { fs::create_directories(path); }
    ~DataDir() { fs::remove_all(path); }
};

std::string nimbrelaCommand(const BenchFile& f, const DataDir& data) {
    return std::string(NIMBRELA_HEADLESS) + " scan --source capture:" + f.path.string() +
           " --format csv --count 0 --interval 0 --data-dir " + data.path.string() + " 2>/dev/null";
}

std::string tsharkCommand(const BenchFile& f) {
    return "tshark -r " + f.path.string() +
           " -Y 'wlan.fc.type_subtype == 8 || wlan.fc.type_subtype == 5' -T fields -E separator=, -E occurrence=f"
           " -e frame.time -e wlan.bssid -e wlan.ssid -e radiotap.channel.freq -e radiotap.dbm_antsignal"
           " -e wlan.country_info.code -e wlan.qbss.scount -e wlan.qbss.cu -e wlan.rsn.pcs.type -e wlan.rsn.akms.type"
           " -e wlan.ht.info.secchanoffset -e wlan.vht.op.channelwidth -e "
           "wlan.ext_tag.he_operation.6ghz.control.channel_width"
           " -e wlan.ext_tag.bss_color_information.bss_color -e wlan.fixed.beacon -e wlan.fixed.capabilities"
           " -e wlan.fixed.timestamp 2>/dev/null";
}

bool tsharkHere() { return runDiscarding("command -v tshark") != 0; }

void BM_NimbrelaScanCsv(benchmark::State& state) {
    const BenchFile& f = benchFile();
    if (f.path.empty()) {
        state.SkipWithError("../shared/captures is not here");
        return;
    }
    const DataDir data;
    const std::string command = nimbrelaCommand(f, data);
    size_t bytes = 0;
    for (auto _ : state) bytes = runDiscarding(command);
    setLabel(state, bytes);
}

void BM_TsharkFields(benchmark::State& state) {
    const BenchFile& f = benchFile();
    if (f.path.empty() || !tsharkHere()) {
        state.SkipWithError("no captures or no tshark");
        return;
    }
    const std::string command = tsharkCommand(f);
    size_t bytes = 0;
    for (auto _ : state) bytes = runDiscarding(command);
    setLabel(state, bytes);
}

// Wall and processor time of one run of `command` (the processor time of the
// finished children, which the load of the machine does not stretch).
struct Timing {
    double wall = 0, cpu = 0;
};

double childCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Timing timeOf(const std::string& command) {
    const double cpuBefore = childCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    runDiscarding(command);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            childCpuSeconds() - cpuBefore};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Both programs on the same file in one run, alternating so that the load of
// the machine falls on both alike: the ratio of their median wall times, and
// of their median processor times.
void BM_ReplayRatioAgainstTshark(benchmark::State& state) {
    const BenchFile& f = benchFile();
    if (f.path.empty() || !tsharkHere()) {
        state.SkipWithError("no captures or no tshark");
        return;
    }
    const DataDir data;
    const std::string nimbrela = nimbrelaCommand(f, data), tshark = tsharkCommand(f);
    std::vector<double> oursWall, oursCpu, theirsWall, theirsCpu;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 3; ++i) {
                const Timing t = timeOf(nimbrela);
                oursWall.push_back(t.wall);
                oursCpu.push_back(t.cpu);
            }
            const Timing t = timeOf(tshark);
            theirsWall.push_back(t.wall);
            theirsCpu.push_back(t.cpu);
        }
    }
    state.counters["nimbrela_ms"] = median(oursWall) * 1000;
    state.counters["tshark_ms"] = median(theirsWall) * 1000;
    state.counters["ratio"] = median(theirsWall) / median(oursWall);
    state.counters["nimbrela_cpu_ms"] = median(oursCpu) * 1000;
    state.counters["tshark_cpu_ms"] = median(theirsCpu) * 1000;
    state.counters["cpu_ratio"] = median(theirsCpu) / median(oursCpu);
}

BENCHMARK(BM_NimbrelaScanCsv)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TsharkFields)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReplayRatioAgainstTshark)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
