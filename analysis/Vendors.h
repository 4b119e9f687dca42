#pragma once

// Maker names by OUI, from oui.txt, the system's OUI registry or the built-in table.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wlan/MacAddress.h"

namespace nimbrela {

// The OUI registry file of Debian's ieee-data package.
inline constexpr const char* kSystemOuiRegistry = "/usr/share/ieee-data/oui.txt";

// Where a loaded table came from.
enum class VendorSource { ProgramFolder, SystemRegistry, BuiltIn };

// The name of the cache file in the cache folder (analysis/VendorCache.h).
inline constexpr const char* kVendorCacheName = "oui.cache";

// A sorted table of 24-bit prefixes with all names in one text: the full
// public registry (tens of thousands of makers) costs two allocations.
class VendorTable {
public:
    // One maker: its prefix and where its name lies in the name text.
    struct Entry {
        uint32_t oui;
        uint32_t nameAt;
        uint32_t nameSize;
    };

    VendorTable();
    VendorTable(VendorTable&&) noexcept;
    VendorTable& operator=(VendorTable&&) noexcept;
    ~VendorTable();

    // Name of the maker of the BSSID's first three octets, "" when unknown.
    std::string lookup(const MacAddress& bssid) const;
    // The same for a BSSID as text: its first 8 characters must read
    // "XX:XX:XX" in hex of either case.
    std::string lookup(std::string_view bssid) const;

    // Adds one entry; the first entry of a prefix wins.
    void add(uint32_t oui, std::string_view name);
    // Sorts what add() gave for binary-search lookups; lookups before it stay
    // correct, only slower.
    void index();
    size_t size() const;
    void clear();
    void reserve(size_t count, size_t nameBytes = 0);

    // The 49 makers this program knows without any file.
    static VendorTable builtIn();
    // The program's table (see loadVendorTable), read on its first lookup so
    // that nothing waits for the registry before it needs a maker's name.
    static VendorTable deferred(std::string programDir, std::string registryPath = kSystemOuiRegistry,
                                std::string cacheFile = {});

    // The table as its two parts, for the cache file: the entries in OUI
    // order (empty before index()) and the names they point into.
    std::span<const Entry> sortedEntries() const;
    const std::string& names() const;
    // A table of those parts; nullopt unless every OUI has 24 bits and comes
    // after the one before, and every name lies inside `names`.
    static std::optional<VendorTable> fromSorted(std::vector<Entry> entries, std::string names);

private:
    struct Deferred;

    void loadIfDeferred() const;
    const Entry* find(uint32_t oui) const;

    // Filled once by loadIfDeferred() under its once-flag for a deferred table.
    mutable std::vector<Entry> entries_;
    mutable std::string names_;
    mutable bool indexed_ = true;
    std::unique_ptr<Deferred> deferred_;
};

struct LoadedVendors {
    VendorTable table;
    VendorSource source = VendorSource::BuiltIn;
    bool fromCache = false;  // read from the cache file, not from the text
};

// The program's table: `programDir`/oui.txt when that file exists (the
// built-in table when it gives no entry or cannot be read); else the registry
// file at `registryPath` when it gives entries; else the built-in table.
// With a `cacheFile`, a table read from a text file is kept there, and the
// next load takes it from there while that text file is unchanged.
LoadedVendors loadVendorTable(const std::string& programDir, const std::string& registryPath = kSystemOuiRegistry,
                              const std::string& cacheFile = {});

}  // namespace nimbrela
