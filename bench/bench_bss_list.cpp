// Reading, decoding and sorting a BSS list as one scan tick does it: the
// service's bytes (readScan), decodeScan (fixed fields, the walk over each
// entry's elements, vendor lookup, Multiple BSSID expansion) and sortByRssi,
// for lists of 50, 300 and 1000 radios.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/BssListDecoder.h"
#include "analysis/Vendors.h"
#include "wlan/WlanClient.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/IeBuilder.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace layout;

// The elements of a typical enterprise or home AP's beacon (about 250 to 300
// bytes): 2.4 GHz HT 20 MHz, 5 GHz VHT 80 MHz, 6 GHz HE 160 MHz, in turn.
std::vector<uint8_t> typicalIes(size_t i, const std::string& ssid, int band, uint8_t channel) {
    using namespace ieb;
    // The elements are appended in the order of the calls below, so the beacon's layout follows
    // this sequence.
    IeBuilder b;
    b.ssid(ssid);
    // The 2.4 GHz radios get a longer rate list than the 5 and 6 GHz ones.
    if (band == 0) b.supportedRates({0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24, 0x30, 0x48, 0x60, 0x6C});
    else b.supportedRates({0x8C, 0x12, 0x98, 0x24, 0xB0, 0x48, 0x60, 0x6C});
    // The country element starts at channel 1 with 13 channels on 2.4 GHz, and otherwise at 36
    // with 8.
    b.dsParameter(channel)
        .country("JP", band == 0 ? 1 : 36, band == 0 ? 13 : 8, 20)
        .bssLoad(static_cast<uint16_t>(i % 40), static_cast<uint8_t>(i * 7 % 256));
    const RsnParams rsns[] = {RsnParams::psk(), RsnParams::sae(), RsnParams::saeTransition(),
                              RsnParams::enterpriseFt()};
    // The security suite cycles through the four kinds by `i % 4`.
    b.rsn(rsns[i % 4]);
    b.htCapabilities(ht::kLdpc | ht::kWidth40 | ht::kSgi20 | ht::kSgi40, {0xFF, 0xFF})
        .htOperation(channel, band == 0 ? ht::kNoSecondary : ht::kSecondaryAbove, band != 0)
        .extendedCapabilities(true, false, i % 2 == 0)
        .rmEnabledCapabilities();
    // This falls on the same `i % 4 == 3` entries that take `enterpriseFt`, so the mobility domain
    // appears only beside that suite.
    if (i % 4 == 3) b.mobilityDomain(0x1234);
    if (band == 1) {
        // VHT appears only on 5 GHz, with its centre six channels above the primary, so channel 36
        // gives 42.
        b.vhtCapabilities(vht::kMaxMpdu11454 | vht::kRxLdpc | vht::kSgi80 | vht::kSuBeamformee, 2)
            .vhtOperation(vht::kOpWidth80Plus, static_cast<uint8_t>(channel + 6), 0);
    }
    HeOperationParams he;
    // The colour stays in 1 to 63 and never 0, so `i` = 63 gives 1.
    he.bssColor = static_cast<uint8_t>(i % 63 + 1);
    if (band == 2) {
        // The 6 GHz centre lies 14 channels above the primary, so channel 33 gives 47.
        he.sixGhz = HeOperationParams::SixGhz{channel, he::k6gWidth160, static_cast<uint8_t>(channel + 14),
                                              static_cast<uint8_t>(channel + 14), 6};
    }
    b.heCapabilities(band == 0 ? he::kWidth40In24 : he::kWidth40And80 | he::kWidth160, 2).heOperation(he);
    if (band == 2) b.he6GhzBandCapabilities();
    b.wmm();
    // Every fifth AP carries WPS with a device name built from `i`.
    if (i % 5 == 0) b.wps("AP-" + std::to_string(i));
    // Every tenth AP announces two more radios.
    if (i % 10 == 0) {
        const std::string guest = "guest";
        // The second profile has an empty SSID, so the expansion also meets a nameless radio.
        b.multipleBssid(3, {MbssidProfile{std::vector<uint8_t>(guest.begin(), guest.end()), 1},
                            MbssidProfile{std::vector<uint8_t>{}, 2}});
    }
    return b.bytes();
}

Buffer bssListOf(size_t count) {
    std::vector<BssFields> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // Entries take the bands in turn, so `i` = 4 is a 5 GHz entry.
        const int band = static_cast<int>(i % 3);  // 2.4, 5, 6 GHz
        const uint8_t channel = band == 0   ? static_cast<uint8_t>(1 + 5 * (i % 3))
                                : band == 1 ? static_cast<uint8_t>(36 + 16 * (i % 4))
                                            : static_cast<uint8_t>(1 + 32 * (i % 7));
        BssFields b;
        // Every seventh SSID has a multi-byte UTF-8 prefix, so the decoder also handles non-ASCII
        // names.
        const std::string ssid = i % 7 == 0 ? "会議室-" + std::to_string(i) : "office-net-" + std::to_string(i);
        b.ssid.assign(ssid.begin(), ssid.end());
        b.bssid = {0x00, 0x1D, 0x73, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i), 0x10};
        b.phyType = kPhyHe;
        // The signal ranges from -30 to -89 dBm, so `i` = 2 gives 74 % 60 = 14, which is -44.
        b.rssiDbm = -30 - static_cast<int32_t>(i * 37 % 60);
        // Derived from the signal just set: -44 gives 2 × 56 = 112.
        b.linkQuality = static_cast<uint32_t>(2 * (*b.rssiDbm + 100));
        b.beaconPeriodTu = 100;
        b.timestampUs = 93784000000ull + i;
        b.capability = 0x0431;
        // The frequency follows from the channel, so 5 GHz channel 36 gives 5,180,000 kHz and 6
        // GHz channel 5 gives 5,975,000.
        b.centerFrequencyKhz = band == 0   ? (2407 + 5 * channel) * 1000u
                               : band == 1 ? (5000 + 5 * channel) * 1000u
                                           : (5950 + 5 * channel) * 1000u;
        b.ies = typicalIes(i, ssid, band, channel);
        entries.push_back(std::move(b));
    }
    return encodeBssList(entries);
}

void BM_DecodeScanAndSort(benchmark::State& state) {
    FakeWlanService service;
    service.interfaces = encodeInterfaceList({{Guid{1}, u"wlan0", kStateConnected}});
    service.bssList = bssListOf(static_cast<size_t>(state.range(0)));
    ConnectionFields connection;
    // Matches the BSSID of entry 5 in `bssListOf`, so one radio in the list is the connected one.
    connection.bssid = {0x00, 0x1D, 0x73, 0, 5, 0x10};
    service.queries[WlanOpcode::CurrentConnection] = encodeConnection(connection);
    // The system's OUI registry when installed, as the program reads it.
    const VendorTable vendors = loadVendorTable("").table;
    WlanClient client(service);
    std::vector<ApEntry> entries;
    for (auto _ : state) {
        // `readScan` fetches the service's bytes on every iteration, so retrieval, decoding and
        // sorting are all timed together.
        entries = decodeScan(client.readScan(), &vendors);
        sortByRssi(entries);
        benchmark::DoNotOptimize(entries.data());
    }
    // Decoded records can outnumber raw entries because of Multiple BSSID expansion, so this
    // reports the decoded count.
    state.counters["records"] = static_cast<double>(entries.size());
    // Items count raw entries, not the expanded records.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_DecodeScanAndSort)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbrela

BENCHMARK_MAIN();
