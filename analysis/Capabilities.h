#pragma once

// Facts read from the information elements of one entry of a copied BSS list.
// `copy` is the whole copy; `base` is the entry's first byte.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "wlan/ApEntry.h"

namespace nimbrela {

int32_t channelWidth(std::span<const uint8_t> copy, size_t base);
int32_t bssColorOf(std::span<const uint8_t> copy, size_t base);
std::string chSpanText(std::span<const uint8_t> copy, size_t base, int32_t ch, int32_t width);
std::string ieCapText(std::span<const uint8_t> copy, size_t base);
// Fills staCount, chUtil, maxRate, country, eirp, meshId, sec, roam, beacon,
// capInfo and uptime in one walk; runs after `width` is set.
void analyseIes(std::span<const uint8_t> copy, size_t base, ApEntry& record);
int32_t estimateSpeed(int32_t rssi, int32_t width, std::string_view phy, int32_t nss);

}  // namespace nimbrela
