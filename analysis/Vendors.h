#pragma once

// Maker names by OUI, from oui.txt, the system's OUI registry or the built-in table.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "wlan/MacAddress.h"

namespace nimbrela {

class VendorTable {
public:
    // Name of the maker of the BSSID's first three octets, "" when unknown.
    std::string lookup(const MacAddress& bssid) const;
    // The same for a BSSID as text: its first 8 characters must read
    // "XX:XX:XX" in hex of either case.
    std::string lookup(std::string_view bssid) const;

    // Adds one entry; the first entry of a prefix wins.
    void add(uint32_t oui, std::string name);
    size_t size() const { return names_.size(); }
    void clear() { names_.clear(); }
    void reserve(size_t count) { names_.reserve(count); }

    // The 49 makers this program knows without any file.
    static VendorTable builtIn();

private:
    std::unordered_map<uint32_t, std::string> names_;
};

// The OUI registry file of Debian's ieee-data package.
inline constexpr const char* kSystemOuiRegistry = "/usr/share/ieee-data/oui.txt";

// Where a loaded table came from.
enum class VendorSource { ProgramFolder, SystemRegistry, BuiltIn };

struct LoadedVendors {
    VendorTable table;
    VendorSource source = VendorSource::BuiltIn;
};

// The program's table: `programDir`/oui.txt when that file exists (the
// built-in table when it gives no entry or cannot be read); else the registry
// file at `registryPath` when it gives entries; else the built-in table.
LoadedVendors loadVendorTable(const std::string& programDir, const std::string& registryPath = kSystemOuiRegistry);

}  // namespace nimbrela
