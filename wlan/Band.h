#pragma once

// The radio band of a BSS. The lists, charts and counts of the program hold
// the three bands in this order; their texts are made only where they are shown.

#include <cstdint>
#include <string_view>

namespace nimbrela {

enum class Band : uint8_t { Ghz2_4, Ghz5, Ghz6, Unknown };

// The bands with a list, a chart and a count of their own.
inline constexpr int kBandCount = 3;

// Position 0, 1 or 2 of 2.4, 5 and 6 GHz in band-indexed lists and counts; -1 for Unknown.
constexpr int bandIndex(Band band) { return band == Band::Unknown ? -1 : static_cast<int>(band); }
// The band at position 0..2; Unknown for any other index.
constexpr Band bandAt(int index) { return index >= 0 && index < kBandCount ? static_cast<Band>(index) : Band::Unknown; }

// Where every entry must fall into one of the three (the diagnostic report's
// counts, the monitor's channel chart), an unknown band counts as 5 GHz.
constexpr Band countedBand(Band band) { return band == Band::Unknown ? Band::Ghz5 : band; }

// "2.4G", "5G", "6G" or "?": the band as the lists, logs and exports write it.
std::string_view bandText(Band band);
// The band of such a text; Unknown for any other.
Band bandFromText(std::string_view text);

}  // namespace nimbrela
