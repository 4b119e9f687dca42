#pragma once

// Decodes a scan result (a WLAN_BSS_LIST and the connected BSSID) into one
// ApEntry per radio, as pure functions of the bytes: the fixed fields of each
// entry, one walk over its elements, the maker of its BSSID, and the radios
// its Multiple BSSID elements announce.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "analysis/ElementFields.h"
#include "wlan/ApEntry.h"
#include "wlan/ByteReader.h"
#include "wlan/WlanClient.h"

namespace nimbrela {

class VendorTable;

// Every entry the list holds (its count is cut to the entries the bytes
// hold), then the announced radios. `vendors` may be null: no maker names.
std::vector<ApEntry> decodeScan(const ScanBytes& scan, const VendorTable* vendors);

// decodeScan for scan after scan of one source: a BSS heard again with the
// same elements, channel and privacy bit keeps what its elements gave last
// time, so only what changed is read again. What a scan lacks is forgotten.
class ScanDecoder {
public:
    std::vector<ApEntry> decode(const ScanBytes& scan, const VendorTable* vendors);

private:
    struct Known {
        std::vector<uint8_t> ies;
        int32_t ch = 0;
        bool privacy = false;
        ElementFields fields;
    };
    std::unordered_map<MacAddress, Known> known_;  // by BSSID, from the last scan
};

// The entry at `base` of a BSS list: all fields but vendor and connected.
// Fields that lie past the end of `list` read as 0 or empty.
ApEntry decodeBssEntry(Bytes list, size_t base);

// Band and channel number of a centre frequency in kHz (Unknown and 0 outside the bands).
struct BandChannel {
    Band band = Band::Unknown;
    int32_t ch = 0;
};
BandChannel bandAndChannel(uint32_t centerFrequencyKhz);

// "11ax" ... for a DOT11_PHY_TYPE value, "?" for an unknown one.
std::string phyTypeName(uint32_t phyType);

// Strongest first; equal RSSI keeps the scan order.
void sortByRssi(std::vector<ApEntry>& entries);

}  // namespace nimbrela
