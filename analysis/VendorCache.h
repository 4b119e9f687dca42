#pragma once

// The vendor table of the last start, kept in a file in the cache folder, so
// that a process reads the prefixes and names it needs (about 1 MB for the
// full public registry) instead of parsing the registry's 5 MB of text.
// The file names the text file it was made from, with that file's size,
// times and inode: when the text changes, is replaced or another file takes
// its place, the cache no longer answers and is made again. A damaged or
// foreign cache file is never trusted: its size, checksum, order and name
// ranges are checked before one entry is used.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/Vendors.h"

namespace nimbrela {

// What the cache was made from: which source and the file's identity.
struct VendorCacheKey {
    VendorSource source = VendorSource::BuiltIn;
    std::string path;
    uint64_t size = 0;
    uint64_t modifiedNs = 0;  // st_mtim
    uint64_t changedNs = 0;   // st_ctim
    uint64_t inode = 0;
    uint64_t device = 0;
};

// The key of the file at `path` as it is now; nullopt when it does not exist.
std::optional<VendorCacheKey> vendorCacheKey(VendorSource source, const std::string& path);

// The table in the cache file when it was made from exactly `key` and is whole.
std::optional<VendorTable> readVendorCache(const std::string& cacheFile, const VendorCacheKey& key);

// Replaces the cache file with `table` (sorted, as loaded) made from `key`:
// a new file renamed into place, so that no reader sees half of it. False
// when it could not be written; the next start then parses the text again.
bool writeVendorCache(const std::string& cacheFile, const VendorCacheKey& key, const VendorTable& table);

}  // namespace nimbrela
