#include "analysis/Uptime.h"

#include <algorithm>
#include <cmath>

#include "wlan/ByteReader.h"

namespace nimbrela {

std::string uptimeText(double microseconds) {
    // Worked in real seconds and cut to whole units step by step, so every
    // 64-bit TSF gives a text (the largest is some 213 million days).
    double s = microseconds / 1000000.0;
    if (!(s >= 0)) s = 0;
    // The clamps only matter where a huge value has lost its fraction to rounding.
    const double days = std::floor(s / 86400.0);
    s = std::max(0.0, s - days * 86400.0);
    const double hours = std::min(23.0, std::floor(s / 3600.0));
    s = std::max(0.0, s - hours * 3600.0);
    const double minutes = std::min(59.0, std::floor(s / 60.0));
    // Whole numbers below 2^28 days, so the integer forms are exact.
    const auto twoDigits = [](double value) {
        const int v = static_cast<int>(value);
        return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    };
    return std::to_string(static_cast<uint64_t>(days)) + ":" + twoDigits(hours) + ":" + twoDigits(minutes);
}

std::string uptimeText(std::span<const uint8_t> copy, size_t offset) { return uptimeText(readQuad(copy, offset)); }

}  // namespace nimbrela
