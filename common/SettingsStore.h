#pragma once

// The scan window's logic reads and writes its settings through this small
// interface: the program uses the ini file (readSetting/writeSetting), tests
// use an in-memory store.

#include <string>
#include <string_view>

namespace nimbrela {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string read(std::string_view section, std::string_view key, std::string_view defaultValue) const = 0;
    virtual void write(std::string_view section, std::string_view key, std::string_view value) = 0;
};

// The settings file of the program (wlan/Settings.h).
class IniSettingsStore : public SettingsStore {
public:
    std::string read(std::string_view section, std::string_view key, std::string_view defaultValue) const override;
    void write(std::string_view section, std::string_view key, std::string_view value) override;
};

// A stored value as a whole number: the leading decimal number of the text
// (blanks before it, a sign and a fraction allowed; the fraction rounds to the
// nearest integer, halves to even); text without one reads as 0. Values beyond
// the int range saturate, so they always fail a range test.
int settingNumber(std::string_view text);

// "1" for true, "0" for false: how check boxes are stored.
inline const char* settingFlag(bool on) { return on ? "1" : "0"; }

}  // namespace nimbrela
