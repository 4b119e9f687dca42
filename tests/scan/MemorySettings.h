#pragma once

// An in-memory settings store with the ini file's rules: sections and keys
// compare without regard to case, and a value reads back cut to 255 bytes.

#include <map>
#include <string>

#include "wlan/AsciiText.h"
#include "common/SettingsStore.h"

namespace nimbrela {

class MemorySettings : public SettingsStore {
public:
    using SettingsStore::set;

    std::map<std::string, std::string> values;  // "section/key" in lower case -> value
    int writes = 0;

    static std::string slot(std::string_view section, std::string_view key) {
        return asciiLowered(std::string(section) + "/" + std::string(key));
    }
    std::string read(std::string_view section, std::string_view key, std::string_view def) const override {
        const auto it = values.find(slot(section, key));
        if (it == values.end()) return std::string(def);
        return it->second.substr(0, 255);
    }
    void write(std::string_view section, std::string_view key, std::string_view value) override {
        values[slot(section, key)] = std::string(value);
        ++writes;
    }
    void set(std::string_view section, std::string_view key, std::string_view value) {
        values[slot(section, key)] = std::string(value);
    }
    // The value as stored (not cut), "<none>" when never written.
    std::string stored(std::string_view section, std::string_view key) const {
        const auto it = values.find(slot(section, key));
        return it == values.end() ? "<none>" : it->second;
    }
};

}  // namespace nimbrela
