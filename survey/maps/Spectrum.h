#pragma once

// Which BSSs contend for the same air: the spectrum a BSS occupies, from its
// band, primary channel and width, and which BSSIDs are one radio.

#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

// Occupied spectrum in MHz; empty (low == high) for an unknown band.
struct SpectrumSpan {
    int lowMhz = 0;
    int highMhz = 0;
};

// 5 and 6 GHz channels of 40 MHz and more sit in their aligned blocks; a
// 40 MHz BSS at 2.4 GHz is taken to reach 20 MHz to either side, since the
// side of its secondary channel is not recorded.
SpectrumSpan spectrumOf(const BssInfo& bss);
bool shareSpectrum(const BssInfo& a, const BssInfo& b);

// BSSIDs that differ only in the last octet: the virtual APs of one radio and
// the radios of one AP, as most makers number them.
bool sameDevice(const MacAddress& a, const MacAddress& b);

}  // namespace nimbrela::survey
