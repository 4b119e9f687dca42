/*
 * Turns the raw stored text from read and write into typed settings. Numbers parse through
 * settingNumber and then pass the row's range check, flags read as any nonzero number, and texts
 * pass through unchanged. Each default is handed to read as text, so a missing key parses the same
 * way a stored one does.
 */
#include "common/SettingsStore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace nimbrela {

int settingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') number += text[i++], ++digits;
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') number += text[i++], ++digits;
    }
    // A text with no digits, such as "-" or ".", reads as 0 without reaching strtod.
    if (digits == 0) return 0;
    // Rounds in the current rounding mode, by default nearest with halves to even: "2.5" gives 2,
    // "-3.7" gives -4.
    const double value = std::nearbyint(std::strtod(number.c_str(), nullptr));
    // The comparison is made on doubles before the cast, because casting an out-of-range double to
    // int is undefined; "99999999999" yields INT_MAX.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int SettingsStore::get(const NumberSetting& setting) const {
    const int value =
        settingNumber(read(setting.at.section, setting.at.keyText(), std::to_string(setting.defaultValue)));
    if (setting.outOfRange == OutOfRange::NearestLimit) return std::clamp(value, setting.min, setting.max);
    return value >= setting.min && value <= setting.max ? value : setting.defaultValue;
}

bool SettingsStore::get(const FlagSetting& setting) const {
    return settingNumber(read(setting.at.section, setting.at.keyText(), setting.defaultValue ? "1" : "0")) != 0;
}

std::string SettingsStore::get(const TextSetting& setting) const {
    return read(setting.at.section, setting.at.keyText(), setting.defaultValue);
}

void SettingsStore::set(const NumberSetting& setting, int value) {
    write(setting.at.section, setting.at.keyText(), std::to_string(value));
}

void SettingsStore::set(const FlagSetting& setting, bool on) {
    write(setting.at.section, setting.at.keyText(), on ? "1" : "0");
}

void SettingsStore::set(const TextSetting& setting, std::string_view text) {
    write(setting.at.section, setting.at.keyText(), text);
}

}  // namespace nimbrela
