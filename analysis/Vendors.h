#pragma once

// Maker names by OUI, from oui.txt or the built-in table.

#include <string>
#include <string_view>
#include <unordered_map>

namespace nimbrela {

class VendorTable {
public:
    // Name of the maker of the BSSID's first three octets, "" when unknown.
    std::string lookup(std::string_view bssid) const;

    // Adds one entry; the first entry of a prefix wins.
    void add(uint32_t oui, std::string name);
    size_t size() const { return names_.size(); }

private:
    std::unordered_map<uint32_t, std::string> names_;
};

}  // namespace nimbrela
