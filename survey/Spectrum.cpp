/*
 * Works out the span of spectrum in MHz a BSS occupies from its band, channel and width. Also
 * tells whether two BSSes overlap in that spectrum and whether two BSSIDs share their first five
 * octets.
 */
#include "survey/Spectrum.h"

#include <algorithm>
#include <cctype>

namespace nimbrela::survey {

namespace {

// The aligned block of `widthMhz` that holds `channel`, counted from `base`.
SpectrumSpan alignedBlock(int base, int channel, int widthMhz, int zeroMhz) {
    // For example, 5G channel 44 at 80 MHz gives step 16 and first 36 + 8 / 16 * 16 = 36, so the
    // span runs from 5000 + 180 - 10 = 5170 to 5250.
    const int step = widthMhz / 5;  // channel numbers per block
    const int first = base + std::max(0, channel - base) / step * step;
    const int low = zeroMhz + 5 * first - 10;
    return {low, low + widthMhz};
}

}  // namespace

SpectrumSpan spectrumOf(const BssInfo& bss) {
    // Widths outside 20 to 320 MHz are clamped into that range.
    const int width = std::clamp(bss.widthMhz, 20, 320);
    if (bss.band == "2.4G") {
        const int centre = bss.ch == 14 ? 2484 : 2407 + 5 * bss.ch;
        // In 2.4G, any width above 20 counts as 60 MHz around the primary channel's centre. For
        // example, channel 6 at 40 MHz spans 2407 to 2467.
        const int reach = width > 20 ? 30 : 10;
        return {centre - reach, centre + reach};
    }
    if (bss.band == "5G") {
        if (width == 20) return {5000 + 5 * bss.ch - 10, 5000 + 5 * bss.ch + 10};
        return alignedBlock(bss.ch >= 149 ? 149 : 36, bss.ch, width, 5000);
    }
    if (bss.band == "6G") {
        if (width == 20) return {5950 + 5 * bss.ch - 10, 5950 + 5 * bss.ch + 10};
        return alignedBlock(1, bss.ch, width, 5950);
    }
    return {};
}

bool shareSpectrum(const BssInfo& a, const BssInfo& b) {
    if (a.band != b.band) return false;
    const SpectrumSpan x = spectrumOf(a), y = spectrumOf(b);
    // A span with equal ends overlaps nothing. Otherwise the spans must truly intersect, so spans
    // that only touch share nothing.
    if (x.lowMhz == x.highMhz || y.lowMhz == y.highMhz) return false;
    return x.highMhz > y.lowMhz && y.highMhz > x.lowMhz;
}

bool sameDevice(std::string_view a, std::string_view b) {
    // "24:DE:C6:11:22:" : five octets and their separators.
    constexpr size_t kPrefix = 15;
    // Shorter text never matches, and letters compare without regard to case.
    if (a.size() < kPrefix || b.size() < kPrefix) return false;
    return std::equal(a.begin(), a.begin() + kPrefix, b.begin(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace nimbrela::survey
