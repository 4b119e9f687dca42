#pragma once

// Problem flags that judge one AP's radio situation against the whole scan.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wlan/ApEntry.h"

namespace nimbrela {

namespace diag {
constexpr int32_t kWeakSignal = 1;         // 弱: rssi <= -75 dBm
constexpr int32_t kCrowdedChannel = 2;     // 混: 4+ APs on the same band and channel
constexpr int32_t kBusyChannel = 4;        // 率: channel utilisation >= 60 %
constexpr int32_t kManyStations = 8;       // 負: 30+ stations
constexpr int32_t kLegacyPhy = 16;         // 規: 11a/b/g
constexpr int32_t kWeakSecurity = 32;      // 鍵: WEP or open
constexpr int32_t kWide24 = 64;            // 帯: 80 MHz+ on 2.4 GHz
constexpr int32_t kSsidCompetition = 128;  // 競: 2+ strong radios of one SSID
// The eight bits in their order.
constexpr int32_t kAllBits[8] = {kWeakSignal, kCrowdedChannel, kBusyChannel, kManyStations,
                                 kLegacyPhy,  kWeakSecurity,   kWide24,      kSsidCompetition};
}  // namespace diag

// Flags of entries[index], judged against all of `entries`; 0 for an index outside them.
int32_t diagnoseAp(std::span<const ApEntry> entries, size_t index);
// The same against the first `count` entries (clamped to the array).
int32_t diagnoseAp(std::span<const ApEntry> entries, size_t count, size_t index);
// Flags of every entry, in order.
std::vector<int32_t> diagnoseAll(std::span<const ApEntry> entries);

bool isWeakSecurity(std::string_view sec);
// Marks of the set bits in bit order without separators, "OK" when none.
std::string diagnosisMarks(int32_t flags);
// Long text of one bit; "" for anything that is not one of the eight bits.
std::string diagnosisText(int32_t bit);
// Mark of one bit; "" for anything that is not one of the eight bits.
std::string diagnosisMark(int32_t bit);

}  // namespace nimbrela
