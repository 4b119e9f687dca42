#include "common/SettingsStore.h"

#include <climits>
#include <cstdint>

#include "wlan/Settings.h"

namespace nimbrela {

std::string IniSettingsStore::read(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
    return readSetting(section, key, defaultValue);
}

void IniSettingsStore::write(std::string_view section, std::string_view key, std::string_view value) {
    writeSetting(section, key, value);
}

int settingNumber(std::string_view text) {
    const int64_t value = leadingNumber(text);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace nimbrela
