/*
 * Formats numbers and durations as text. Any non-finite input counts as zero, rounding goes
 * through fixedDecimal, and a value that rounds to negative zero is shown without its sign.
 */
#include "live/LiveFormat.h"

#include <cmath>
#include <cstdio>

#include "common/FixedDecimal.h"

namespace nimbrela {

std::string oneDecimal(double value) {
    if (!std::isfinite(value)) value = 0.0;
    std::string text = fixedDecimal(value, 1);
    // A small negative value such as -0.04 rounds to "-0.0".
    if (text == "-0.0") text = "0.0";
    return text;
}

std::string formatCount(double value) {
    if (!std::isfinite(value)) value = 0.0;
    if (value >= 1000000.0) return fixedDecimal(value / 1000000.0, 1) + "M";
    // 1500 becomes "1.5K", 2300000 becomes "2.3M".
    if (value >= 1000.0) return fixedDecimal(value / 1000.0, 1) + "K";
    std::string text = fixedDecimal(value, 0);
    if (text == "-0") text = "0";
    return text;
}

std::string formatCount(const std::optional<double>& value) { return value ? formatCount(*value) : "-"; }

std::string formatElapsed(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0;     // negative and NaN
    // 3.6e12 seconds is a billion hours, which fits in long long and in the 64-byte buffer.
    if (seconds > 3.6e12) seconds = 3.6e12;  // keeps the hour count in range
    // Floor drops the fraction, so 59.9 seconds shows 00:00:59.
    const auto whole = static_cast<long long>(std::floor(seconds));
    const long long h = whole / 3600;
    const long long m = whole % 3600 / 60;
    const long long s = whole % 60;
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
    return text;
}

}  // namespace nimbrela
