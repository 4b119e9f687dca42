#pragma once

// Where the windows keep their settings. The program stores them in its ini
// file (common/IniSettingsStore.h); tests use a store of their own. Windows go
// through the typed accessors, with the rows of common/SettingsTable.h.

#include <cstddef>
#include <string>
#include <string_view>

#include "common/SettingsTable.h"

namespace nimbrela {

// A stored value reads back at most this many bytes (cut at a character boundary).
inline constexpr size_t kSettingValueMaxBytes = 255;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or `defaultValue` when the key is not there.
    virtual std::string read(std::string_view section, std::string_view key, std::string_view defaultValue) const = 0;
    virtual void write(std::string_view section, std::string_view key, std::string_view value) = 0;

    // The stored number, or the setting's default when there is none; out of
    // range it reads as the default or the nearest limit, as the row says.
    int get(const NumberSetting& setting) const;
    bool get(const FlagSetting& setting) const;
    std::string get(const TextSetting& setting) const;

    // Numbers as decimal text, flags as "1" or "0", texts as given.
    void set(const NumberSetting& setting, int value);
    void set(const FlagSetting& setting, bool on);
    void set(const TextSetting& setting, std::string_view text);
};

// A stored value as a whole number: the leading decimal number of the text
// (blanks before it, a sign and a fraction allowed; the fraction rounds to the
// nearest integer, halves to even); text without one reads as 0. Values beyond
// the int range saturate, so they always fail a range test.
int settingNumber(std::string_view text);

}  // namespace nimbrela
