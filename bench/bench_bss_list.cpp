// Decoding, analysing and sorting a BSS list as one scan tick does it:
// getBssList (copy, fixed fields, IE analysis, vendor lookup, Multiple BSSID
// expansion) followed by sortByRssi, for lists of 50, 300 and 1000 radios.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/Vendors.h"
#include "wlan/WlanClient.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace layout;

void element(std::vector<uint8_t>& ies, uint8_t id, std::initializer_list<uint8_t> body) {
    ies.push_back(id);
    ies.push_back(static_cast<uint8_t>(body.size()));
    ies.insert(ies.end(), body);
}

// The elements of a typical enterprise or home AP's beacon: about 250 bytes.
std::vector<uint8_t> typicalIes(size_t i, const std::string& ssid, uint8_t channel, bool fiveGhz) {
    std::vector<uint8_t> ies{0, static_cast<uint8_t>(ssid.size())};
    ies.insert(ies.end(), ssid.begin(), ssid.end());
    if (fiveGhz) element(ies, 1, {0x8C, 0x12, 0x98, 0x24, 0xB0, 0x48, 0x60, 0x6C});
    else element(ies, 1, {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24});
    element(ies, 3, {channel});
    element(ies, 5, {0, 1, 0, 0});
    element(ies, 7, {'J', 'P', ' ', 36, 8, 20});
    element(ies, 11, {static_cast<uint8_t>(i % 40), 0, static_cast<uint8_t>(i * 7 % 256), 0, 0});
    element(ies, 45, {0xEF, 0x09, 0x1B, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    element(ies, 48, {1, 0, 0, 0x0F, 0xAC, 4, 1, 0, 0, 0x0F, 0xAC, 4, 1, 0, 0, 0x0F, 0xAC,
                      static_cast<uint8_t>(i % 3 == 0 ? 8 : 2), 0x8C, 0});
    element(ies, 54, {0x12, 0x34, 0x01});
    element(ies, 61, {channel, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    element(ies, 70, {0x73, 0xD0, 0, 0, 0x0C});
    element(ies, 127, {0x04, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x40});
    if (fiveGhz) {
        element(ies, 191, {0xB2, 0x79, 0x91, 0x33, 0xFA, 0xFF, 0x0C, 0x03, 0xFA, 0xFF, 0x0C, 0x03});
        element(ies, 192, {1, static_cast<uint8_t>(channel + 6), 0, 0xFC, 0xFF});
    }
    // HE Capabilities and HE Operation (colour i % 63 + 1).
    element(ies, 255, {35, 0x09, 0x00, 0x08, 0x12, 0x00, 0x10, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFA, 0xFF, 0xFA, 0xFF});
    element(ies, 255, {36, 0xF4, 0x01, 0x00, static_cast<uint8_t>(i % 63 + 1), 0xFC, 0xFF});
    // WMM parameter element.
    element(ies, 221, {0x00, 0x50, 0xF2, 0x02, 0x01, 0x01, 0x80, 0x00, 0x03, 0xA4, 0x00, 0x00, 0x27, 0xA4,
                       0x00, 0x00, 0x42, 0x43, 0x5E, 0x00, 0x62, 0x32, 0x2F, 0x00});
    // Every tenth AP announces two hidden radios.
    if (i % 10 == 0) {
        element(ies, 71, {3, 0, 10, 0, 5, 'g', 'u', 'e', 's', 't', 85, 1, 1,  //
                          0, 5, 0, 0, 85, 1, 2});
    }
    return ies;
}

Buffer bssListOf(size_t count) {
    std::vector<BssFields> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const bool fiveGhz = i % 3 != 0;
        const uint8_t channel = fiveGhz ? static_cast<uint8_t>(36 + 4 * (i % 8)) : static_cast<uint8_t>(1 + 5 * (i % 3));
        BssFields b;
        const std::string ssid = i % 7 == 0 ? "会議室-" + std::to_string(i) : "office-net-" + std::to_string(i);
        b.ssid.assign(ssid.begin(), ssid.end());
        b.bssid = {0x00, 0x1D, 0x73, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i), 0x10};
        b.phyType = kPhyHe;
        b.rssiDbm = -30 - static_cast<int32_t>(i * 37 % 60);
        b.linkQuality = static_cast<uint32_t>(2 * (b.rssiDbm + 100));
        b.beaconPeriodTu = 100;
        b.timestampUs = 93784000000ull + i;
        b.capability = 0x0431;
        b.centerFrequencyKhz = fiveGhz ? (5000 + 5 * channel) * 1000u : (2407 + 5 * channel) * 1000u;
        b.ies = typicalIes(i, ssid, channel, fiveGhz);
        entries.push_back(std::move(b));
    }
    return encodeBssList(entries);
}

void BM_GetBssListAndSort(benchmark::State& state) {
    FakeWlanService service;
    service.interfaces = encodeInterfaceList({{Guid{1}, u"wlan0", kStateConnected}});
    service.bssList = bssListOf(static_cast<size_t>(state.range(0)));
    ConnectionFields connection;
    connection.bssid = {0x00, 0x1D, 0x73, 0, 5, 0x10};
    service.queries[WlanOpcode::CurrentConnection] = encodeConnection(connection);
    VendorTable vendors;
    WlanClient client(service, &vendors);
    std::vector<ApEntry> entries;
    for (auto _ : state) {
        client.getBssList(entries);
        sortByRssi(entries);
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["records"] = static_cast<double>(entries.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_GetBssListAndSort)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbrela

BENCHMARK_MAIN();
