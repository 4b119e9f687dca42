// Speed of the analysis: the per-entry pass over realistic beacons, vendor
// lookup against the full OUI registry, and loading that registry (from its
// text, and from the cache file).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/BssListDecoder.h"
#include "analysis/Diagnosis.h"
#include "analysis/OuiFile.h"
#include "analysis/Vendors.h"
#include "wlan/ByteReader.h"
#include "wlan/service/Layouts.h"

using namespace nimbrela;

namespace {

using Bytes_ = std::vector<uint8_t>;

// Writes one element as its id, a one-byte length, then the body, so a body must stay within 255
// bytes for the length to hold.
void put(Bytes_& out, uint8_t id, std::initializer_list<uint8_t> body) {
    out.push_back(id);
    out.push_back(static_cast<uint8_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

// The IEs of a typical dual-stream 11ax access point (about 330 bytes), varied by `i`.
Bytes_ beaconIes(uint32_t i) {
    Bytes_ ies;
    // Only the low 8 bits of `i` survive, so `i` = 300 gives 44.
    const uint8_t n = static_cast<uint8_t>(i);
    // The last character of the SSID cycles through a to z, so `i` = 27 ends in 'b'.
    put(ies, 0, {'o', 'f', 'f', 'i', 'c', 'e', '-', static_cast<uint8_t>('a' + i % 26)});
    put(ies, 1, {0x8C, 0x12, 0x98, 0x24, 0xB0, 0x48, 0x60, 0x6C});
    put(ies, 3, {36});
    put(ies, 5, {0, 1, 0, 0});
    put(ies, 7, {'J', 'P', 0x04, 36, 4, 20, 52, 4, 20, 100, 12, 23});
    // The cast wraps the product modulo 256, so `i` = 40 gives 280, stored as 24.
    put(ies, 11, {n, 0, static_cast<uint8_t>(i * 7), 0, 0});
    put(ies, 45, {0xEF, 0x09, 0x17, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    put(ies, 48, {1, 0, 0, 0x0F, 0xAC, 4, 1, 0, 0, 0x0F, 0xAC, 4, 2, 0, 0, 0x0F, 0xAC, 2, 0, 0x0F, 0xAC, 8, 0xC0, 0});
    put(ies, 54, {0x12, 0x34, 0x01});
    put(ies, 61, {36, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    put(ies, 70, {0x73, 0xD0, 0, 0, 0x0C});
    put(ies, 127, {0x04, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x40});
    put(ies, 191, {0xB2, 0x79, 0x91, 0x33, 0xFA, 0xFF, 0x0C, 0x03, 0xFA, 0xFF, 0x0C, 0x03});
    put(ies, 192, {1, 42, 0, 0xFC, 0xFF});
    put(ies, 255, {35,   0x09, 0x01, 0x08, 0x12, 0x00, 0x10, 0x22, 0x20, 0x02, 0xC0,
                   0x0F, 0x03, 0x95, 0x18, 0x00, 0xCC, 0x00, 0xFA, 0xFF, 0xFA, 0xFF});
    // The varied byte stays in 1 to 63 and never 0, so `i` = 63 gives 1 again.
    put(ies, 255, {36, 0xF4, 0x3F, 0x00, static_cast<uint8_t>(1 + i % 63), 0xFC, 0xFF});
    put(ies, 221, {0x00, 0x50, 0xF2, 0x02, 0x01, 0x01, 0x80, 0x00, 0x03, 0xA4, 0x00, 0x00,
                   0x27, 0xA4, 0x00, 0x00, 0x42, 0x43, 0x5E, 0x00, 0x62, 0x32, 0x2F, 0x00});
    put(ies, 221, {0x00, 0x50, 0xF2, 0x04, 0x10, 0x4A, 0x00, 0x01, 0x10, 0x10, 0x44, 0x00, 0x01, 0x02});
    return ies;
}

// Builds an encoded list of `count` entries that the benchmarks decode from offsets into the
// buffer.
Buffer realisticList(size_t count) {
    // The four prefixes are used in turn by `i % 4`, so lookups meet several makers.
    static const uint8_t kMakers[][3] = {
        {0x00, 0x1D, 0x73}, {0xB8, 0x27, 0xEB}, {0x24, 0xA4, 0x3C}, {0x02, 0x00, 0x00}};
    std::vector<layout::BssFields> entries(count);
    for (size_t i = 0; i < count; ++i) {
        layout::BssFields& e = entries[i];
        const uint8_t* maker = kMakers[i % 4];
        // The fourth and fifth bytes carry `i` as 16 bits, so `i` = 300 gives 0x01, 0x2C and
        // BSSIDs stay distinct up to 65,536 entries.
        e.bssid = {maker[0], maker[1], maker[2], static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i), 0x10};
        e.centerFrequencyKhz = 5180000;
        // The signal ranges from -40 to -89 dBm and repeats every 50 entries.
        e.rssiDbm = -40 - static_cast<int32_t>(i % 50);
        e.capability = 0x1411;
        // Multiplying by `i + 1` keeps the first timestamp non-zero and makes every later one
        // larger.
        e.timestampUs = 93'784'000'000ull * (i + 1);
        e.ies = beaconIes(static_cast<uint32_t>(i));
    }
    return layout::encodeBssList(entries);
}

// Every field of every entry, as the scan decoder fills them.
void BM_AnalyseEntries(benchmark::State& state) {
    // The list is built once, outside the timed loop, so only decoding is measured.
    const size_t count = static_cast<size_t>(state.range(0));
    const Buffer copy = realisticList(count);
    // The records are allocated before timing, so each iteration only overwrites them.
    std::vector<ApEntry> records(count);
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) {
            // Entry `i` starts after the list header at a fixed stride, so the decoder is handed
            // offsets rather than walking the list.
            records[i] = decodeBssEntry(copy, layout::kBssListHeader + i * layout::kBssEntrySize);
        }
        // Keeps the decoded records observable so the decoding loop is not optimised away.
        benchmark::DoNotOptimize(records.data());
    }
    // Reports entries per second rather than passes per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
BENCHMARK(BM_AnalyseEntries)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Decodes and fills the records once, untimed, so the timed loop measures `diagnoseAll` alone.
void BM_DiagnoseTable(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    const Buffer copy = realisticList(count);
    std::vector<ApEntry> records(count);
    for (size_t i = 0; i < count; ++i) {
        ApEntry& r = records[i];
        r = decodeBssEntry(copy, layout::kBssListHeader + i * layout::kBssEntrySize);
        // These fields are set after decoding, so the diagnosis sees the same band, channel, SSID
        // and PHY whatever the decoder filled.
        r.band = Band::Ghz5;
        // The channels run 36, 40, … 64 and repeat, so `i` = 9 gives 40.
        r.channel = 36 + 4 * static_cast<int32_t>(i % 8);
        // Only 26 SSIDs exist, so `i` = 27 shares "office-1" with `i` = 1.
        r.ssid = "office-" + std::to_string(i % 26);
        r.rssiDbm = -40 - static_cast<int32_t>(i % 50);
        r.phy = "11ax";
    }
    for (auto _ : state) benchmark::DoNotOptimize(diagnoseAll(records));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
BENCHMARK(BM_DiagnoseTable)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_LoadRegistry(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh table each iteration makes every pass load the registry from empty.
        VendorTable table;
        // Without an installed registry, the benchmark reports an error and stops instead of
        // timing an empty load.
        if (readOuiFile(kSystemOuiRegistry, table) != OuiFileResult::Read) {
            state.SkipWithError("no OUI registry installed");
            break;
        }
        benchmark::DoNotOptimize(table.size());
    }
}
BENCHMARK(BM_LoadRegistry)->Unit(benchmark::kMillisecond);

// What a process pays for the makers on its first lookup with the cache file
// beside the settings: the first start reads the registry and writes the
// cache, every later one reads the cache.
std::string cacheFileForBenchmark() {
    // `mkdtemp` rewrites the X's in place, so the name must be a writable array and not a string
    // literal.
    char folder[] = "/tmp/nimbrela-bench-oui-XXXXXX";
    // On failure, an empty path is returned.
    return ::mkdtemp(folder) ? std::string(folder) + "/" + kVendorCacheName : std::string();
}

void BM_LoadRegistryAndWriteCache(benchmark::State& state) {
    const std::string cache = cacheFileForBenchmark();
    for (auto _ : state) {
        // The cache is removed with timing paused, so every timed load misses it and writes it
        // again.
        state.PauseTiming();
        std::remove(cache.c_str());
        state.ResumeTiming();
        const LoadedVendors loaded = loadVendorTable("", kSystemOuiRegistry, cache);
        // A load that took the cache, or did not read the system registry, is flagged, since it
        // would time the wrong path.
        if (loaded.source != VendorSource::SystemRegistry || loaded.fromCache) state.SkipWithError("registry not read");
        benchmark::DoNotOptimize(loaded.table.lookup(MacAddress{0x00, 0x1D, 0x73, 0, 0, 1}));
    }
    // The cache goes first because `rmdir` removes only an empty folder.
    std::remove(cache.c_str());
    ::rmdir(cache.substr(0, cache.rfind('/')).c_str());
}
BENCHMARK(BM_LoadRegistryAndWriteCache)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadRegistryFromCache(benchmark::State& state) {
    const std::string cache = cacheFileForBenchmark();
    // This untimed first call writes the cache that every timed call then reads.
    loadVendorTable("", kSystemOuiRegistry, cache);
    for (auto _ : state) {
        const LoadedVendors loaded = loadVendorTable("", kSystemOuiRegistry, cache);
        // A load that did not take the cache means the registry is missing or the cache was
        // refused.
        if (!loaded.fromCache) state.SkipWithError("no OUI registry installed, or the cache was not taken");
        benchmark::DoNotOptimize(loaded.table.lookup(MacAddress{0x00, 0x1D, 0x73, 0, 0, 1}));
    }
    std::remove(cache.c_str());
    ::rmdir(cache.substr(0, cache.rfind('/')).c_str());
}
BENCHMARK(BM_LoadRegistryFromCache)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LookupFullRegistry(benchmark::State& state) {
    VendorTable table;
    // Without a registry, there is nothing to look up, so the benchmark is skipped.
    if (readOuiFile(kSystemOuiRegistry, table) != OuiFileResult::Read) {
        state.SkipWithError("no OUI registry installed");
        return;
    }
    std::vector<MacAddress> bssids;
    for (uint32_t i = 0; i < 1024; ++i) {
        // The multiplication spreads the 1,024 indices over the 24-bit prefix space, and the mask
        // keeps the low 24 bits as the prefix.
        const uint32_t oui = (i * 2654435761u) & 0xFFFFFF;
        bssids.push_back(MacAddress{static_cast<uint8_t>(oui >> 16), static_cast<uint8_t>(oui >> 8),
                                    static_cast<uint8_t>(oui), 0x12, 0x34, 0x56});
    }
    // The first address uses a prefix from `realisticList`, so at least one lookup per cycle is of
    // a maker the analysis meets.
    bssids[0] = MacAddress{0x00, 0x1D, 0x73, 0x0A, 0xBB, 0xC4};
    size_t i = 0;
    for (auto _ : state) {
        // The mask cycles through the 1,024 addresses, and `i` wrapping around is harmless because
        // 1,024 divides its range.
        benchmark::DoNotOptimize(table.lookup(bssids[i++ & 1023]));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_LookupFullRegistry);

}  // namespace

// Supplies `main`, which runs every benchmark registered above.
BENCHMARK_MAIN();
