#pragma once

// The texts of the clients list, shared by the clients command and the
// clients window: rates, retry shares, air time shares and ages, written
// without the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ClientTracker.h"

namespace nimbrela {

// "5.5": a rate in Mbit/s to a tenth, without a trailing ".0".
std::string rateMbpsText(uint32_t kbps);
// "1, 5.5, 144.4"; "-" when there is none.
std::string rateListText(const std::vector<uint32_t>& kbps);
// "12.5": a share to a tenth of a percent; "-" when there is none.
std::string percentText(std::optional<double> percent);
// The MAC address, marked when it is a randomised one: "DA:A1:19:00:00:01 (ランダム)".
std::string stationText(const MacAddress& mac);
// The names a probing station asks for, joined by " / ", "(任意)" for a wildcard.
std::string probedSsidsText(const ProbingStation& station);
// The channel number of a frequency; "-" when there is none (0: the capture did not say).
std::string channelNumberText(uint32_t freqMhz);
// "-52"; "-" without a reading.
std::string signalDbmText(std::optional<int8_t> dbm);
// Seconds between a capture time and the report's, to a tenth.
std::string ageText(int64_t seenUs, int64_t nowUs);
// The BSS's diagnosis marks: "deauth flood" in the user's language; "" when none.
std::string bssMarksText(const BssActivity& bss);

}  // namespace nimbrela
