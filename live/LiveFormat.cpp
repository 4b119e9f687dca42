#include "live/LiveFormat.h"

#include <cmath>
#include <cstdio>

namespace nimbrela {

namespace {

std::string printed(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

std::string oneDecimal(double value) {
    if (!std::isfinite(value)) value = 0.0;
    std::string text = printed("%.1f", value);
    if (text == "-0.0") text = "0.0";
    return text;
}

std::string formatCount(double value) {
    if (!std::isfinite(value)) value = 0.0;
    if (value >= 1000000.0) return printed("%.1f", value / 1000000.0) + "M";
    if (value >= 1000.0) return printed("%.1f", value / 1000.0) + "K";
    std::string text = printed("%.0f", value);
    if (text == "-0") text = "0";
    return text;
}

std::string formatElapsed(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0;          // negative and NaN
    if (seconds > 3.6e12) seconds = 3.6e12;       // keeps the hour count in range
    const auto whole = static_cast<long long>(std::floor(seconds));
    const long long h = whole / 3600;
    const long long m = whole % 3600 / 60;
    const long long s = whole % 60;
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
    return text;
}

}  // namespace nimbrela
