// Replaying a ~10 MB capture to its end with `nimbrela scan --format csv`,
// side by side with `tshark -T fields` extracting the same fields from the
// same file. The capture is built at start-up in a temporary file from the
// beacons and probe responses of the real captures in ../shared/captures,
// repeated with fresh timestamps; it is removed at the end.

#include <benchmark/benchmark.h>
#include <pcap/pcap.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr size_t kTargetBytes = 10 * 1024 * 1024;
constexpr int64_t kSpacingUs = 3000;  // about 330 frames a second, a busy office

fs::path capturesDir() {
    if (const char* env = std::getenv("NIMBRELA_SHARED_DIR")) return fs::path(env) / "captures";
    for (const char* relative : {"../shared/captures", "../../shared/captures"}) {
        const fs::path p = fs::path(NIMBRELA_SOURCE_DIR) / relative;
        if (fs::exists(p)) return p;
    }
    return {};
}

// The radiotap-framed beacons and probe responses of every real capture.
std::vector<std::vector<uint8_t>> realBeacons(const fs::path& dir) {
    std::vector<std::vector<uint8_t>> frames;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".pcap" && ext != ".pcapng") continue;
        char err[PCAP_ERRBUF_SIZE];
        pcap_t* p = pcap_open_offline(entry.path().c_str(), err);
        if (!p) continue;
        if (pcap_datalink(p) == DLT_IEEE802_11_RADIO) {
            pcap_pkthdr* h;
            const u_char* data;
            while (pcap_next_ex(p, &h, &data) == 1) {
                if (h->caplen < 8) continue;
                const size_t rt = data[2] | (data[3] << 8);
                if (rt + 24 > h->caplen) continue;
                const uint8_t fc = data[rt];
                if (fc == 0x80 || fc == 0x50) frames.emplace_back(data, data + h->caplen);
            }
        }
        pcap_close(p);
    }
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

void BM_NimbrelaScanCsv(benchmark::State& state) {
    const BenchFile& f = benchFile();
    if (f.path.empty()) {
        state.SkipWithError("../shared/captures is not here");
        return;
    }
    const fs::path dataDir = fs::temp_directory_path() / ("nimbrela-bench-data-" + std::to_string(::getpid()));
    fs::create_directories(dataDir);
    const std::string command = std::string(NIMBRELA_HEADLESS) + " scan --source capture:" + f.path.string() +
                                " --format csv --count 0 --interval 0 --data-dir " + dataDir.string() + " 2>/dev/null";
    size_t bytes = 0;
    for (auto _ : state) bytes = runDiscarding(command);
    setLabel(state, bytes);
    fs::remove_all(dataDir);
}

void BM_TsharkFields(benchmark::State& state) {
    const BenchFile& f = benchFile();
    if (f.path.empty() || runDiscarding("command -v tshark") == 0) {
        state.SkipWithError("no captures or no tshark");
        return;
    }
    const std::string command =
        "tshark -r " + f.path.string() +
        " -Y 'wlan.fc.type_subtype == 8 || wlan.fc.type_subtype == 5' -T fields -E separator=, -E occurrence=f"
        " -e frame.time -e wlan.bssid -e wlan.ssid -e radiotap.channel.freq -e radiotap.dbm_antsignal"
        " -e wlan.country_info.code -e wlan.qbss.scount -e wlan.qbss.cu -e wlan.rsn.pcs.type -e wlan.rsn.akms.type"
        " -e wlan.ht.info.secchanoffset -e wlan.vht.op.channelwidth -e "
        "wlan.ext_tag.he_operation.6ghz.control.channel_width"
        " -e wlan.ext_tag.bss_color_information.bss_color -e wlan.fixed.beacon -e wlan.fixed.capabilities"
        " -e wlan.fixed.timestamp 2>/dev/null";
    size_t bytes = 0;
    for (auto _ : state) bytes = runDiscarding(command);
    setLabel(state, bytes);
}

BENCHMARK(BM_NimbrelaScanCsv)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TsharkFields)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
