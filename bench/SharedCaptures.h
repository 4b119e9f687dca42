#pragma once

// The folder of the real captures the benchmarks build their inputs from.

#include <pcap/pcap.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>

namespace nimbrela::bench {

inline std::filesystem::path capturesDir() {
    if (const char* env = std::getenv("NIMBRELA_SHARED_DIR")) return std::filesystem::path(env) / "captures";
    for (const char* relative : {"../shared/captures", "../../shared/captures"}) {
        const std::filesystem::path p = std::filesystem::path(NIMBRELA_SOURCE_DIR) / relative;
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

// Calls `take(packet, whole)` for every radiotap packet of every capture in
// `dir`; `whole` is false where the capture kept only its start.
template <typename Take>
void forEachRadiotapPacket(const std::filesystem::path& dir, Take take) {
    if (dir.empty()) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".pcap" && ext != ".pcapng") continue;
        char err[PCAP_ERRBUF_SIZE];
        pcap_t* p = pcap_open_offline(entry.path().c_str(), err);
        if (!p) continue;
        if (pcap_datalink(p) == DLT_IEEE802_11_RADIO) {
            pcap_pkthdr* h;
            const u_char* data;
            while (pcap_next_ex(p, &h, &data) == 1) {
                take(std::span<const uint8_t>(data, h->caplen), h->caplen == h->len);
            }
        }
        pcap_close(p);
    }
}

}  // namespace nimbrela::bench
