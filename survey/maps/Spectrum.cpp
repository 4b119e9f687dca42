/*
 * Works out the MHz span a BSS occupies from its band, primary channel and width, then says two
 * BSSs contend when their spans on one band overlap. Wider 5 and 6 GHz channels go through
 * alignedBlock, which snaps the channel down to the first channel of its block. Device sameness
 * compares the first five BSSID octets.
 */
#include "survey/maps/Spectrum.h"

#include <algorithm>

namespace nimbrela::survey {

namespace {

// The aligned block of `widthMhz` that holds `channel`, counted from `base`.
SpectrumSpan alignedBlock(int base, int channel, int widthMhz, int zeroMhz) {
    // Example: 5 GHz, channel 52, 80 MHz gives step 16 and first = 36 + 16 / 16 * 16 = 52, so low
    // = 5000 + 260 − 10 = 5250 and the span is 5250–5330.
    const int step = widthMhz / 5;  // channel numbers per block
    // The max keeps a channel below `base` in the first block instead of a negative offset.
    const int first = base + std::max(0, channel - base) / step * step;
    const int low = zeroMhz + 5 * first - 10;
    return {low, low + widthMhz};
}

}  // namespace

SpectrumSpan spectrumOf(const BssInfo& bss) {
    const int width = std::clamp(bss.widthMhz, 20, 320);
    switch (bss.band) {
    case Band::Ghz2_4: {
        const int centre = bss.ch == 14 ? 2484 : 2407 + 5 * bss.ch;
        // Any width above 20 reaches 30 MHz each side of the primary centre, so the secondary
        // channel fits on either side.
        const int reach = width > 20 ? 30 : 10;
        return {centre - reach, centre + reach};
    }
    case Band::Ghz5:
        if (width == 20) return {5000 + 5 * bss.ch - 10, 5000 + 5 * bss.ch + 10};
        return alignedBlock(bss.ch >= 149 ? 149 : 36, bss.ch, width, 5000);
    case Band::Ghz6:
        if (width == 20) return {5950 + 5 * bss.ch - 10, 5950 + 5 * bss.ch + 10};
        return alignedBlock(1, bss.ch, width, 5950);
    case Band::Unknown: break;
    }
    return {};
}

bool shareSpectrum(const BssInfo& a, const BssInfo& b) {
    if (a.band != b.band) return false;
    const SpectrumSpan x = spectrumOf(a), y = spectrumOf(b);
    // An empty span never overlaps anything, so an unknown band never shares spectrum.
    if (x.lowMhz == x.highMhz || y.lowMhz == y.highMhz) return false;
    // Spans that only touch are apart: 5170–5190 and 5190–5210 do not share.
    return x.highMhz > y.lowMhz && y.highMhz > x.lowMhz;
}

bool sameDevice(const MacAddress& a, const MacAddress& b) {
    return std::equal(a.octets().begin(), a.octets().begin() + 5, b.octets().begin());
}

}  // namespace nimbrela::survey
