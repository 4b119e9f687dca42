/*
 * Passes settings reads and writes straight on to readSetting and writeSetting, and turns a
 * setting's text into an int with a lenient parse of its own.
 */
#include "scan/SettingsStore.h"

#include <climits>
#include <cmath>

#include "wlan/Settings.h"

namespace nimbrela {

std::string IniSettingsStore::read(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
    return readSetting(section, key, defaultValue);
}

void IniSettingsStore::write(std::string_view section, std::string_view key, std::string_view value) {
    writeSetting(section, key, value);
}

// Skips leading blanks, then reads a sign, digits and a fraction, and stops at the first other
// character, ignoring the rest. Text with no digit gives 0. For example, " -2.5x" reads -2.5 and
// rounds to -2, and "1e9" reads only 1.
int settingNumber(std::string_view text) {
    size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    double value = 0;
    bool any = false;
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
        value = value * 10 + (text[p] - '0');
        any = true;
    }
    if (p < text.size() && text[p] == '.') {
        double scale = 0.1;
        for (++p; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
            value += (text[p] - '0') * scale;
            scale /= 10;
            any = true;
        }
    }
    if (!any) return 0;
    if (negative) value = -value;
    value = std::nearbyint(value);  // default rounding mode: halves to even
    // Values beyond the int range are capped at INT_MAX or INT_MIN rather than passed to the cast.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace nimbrela
