#include "wlan/ElementLengths.h"

#include <array>

#include "wlan/ElementIds.h"

namespace nimbrela {

namespace {

struct Entry {
    uint8_t id;
    LengthRange range;
};

// Fixed-size elements have min == max; variable ones run from their fixed
// fields to the standard's limit, or to 255 where the element may grow.
constexpr std::array kElements{
    Entry{eid::kSsid, {0, 32}},
    Entry{eid::kSupportedRates, {1, 8}},
    Entry{eid::kDsParameter, {1, 1}},
    Entry{eid::kCountry, {6, 255}},     // country string (3), then triplets of 3
    Entry{eid::kBssLoad, {5, 5}},       // stations (2), utilisation (1), admission capacity (2)
    Entry{eid::kHtCapabilities, {26, 26}},
    Entry{eid::kRsn, {2, 255}},         // version, then optional suites
    Entry{eid::kExtendedRates, {1, 255}},
    Entry{eid::kMobilityDomain, {3, 3}},
    Entry{eid::kHtOperation, {22, 22}},
    Entry{eid::kRmEnabledCapabilities, {5, 5}},
    Entry{eid::kMultipleBssid, {1, 255}},  // MaxBSSID indicator, then subelements
    Entry{eid::kMultipleBssidIndex, {1, 3}},
    Entry{eid::kMeshId, {0, 32}},
    Entry{eid::kExtendedCapabilities, {1, 255}},
    Entry{eid::kVhtCapabilities, {12, 12}},
    Entry{eid::kVhtOperation, {5, 5}},
    Entry{eid::kVendorSpecific, {3, 255}},  // OUI, then the vendor's content
    Entry{eid::kExtension, {1, 255}},       // extension ID, then its content
};

// Lengths with the extension ID byte.
constexpr std::array kExtensions{
    Entry{eid::kExtHeCapabilities, {22, 255}},  // MAC (6), PHY (11), the 80 MHz MCS set (4)
    Entry{eid::kExtHeOperation, {7, 16}},       // parameters, colour, MCS set, three optional fields
    Entry{eid::kExtHe6GhzBandCapabilities, {3, 3}},
    Entry{eid::kExtEhtOperation, {6, 255}},     // parameters (1), basic MCS set (4), optional information
    Entry{eid::kExtMultiLink, {3, 255}},        // Multi-Link Control, then the variant's fields
    Entry{eid::kExtEhtCapabilities, {15, 255}},  // MAC (2), PHY (9), the smallest MCS set (3)
};

// Indexed by ID, so the check of every walked element is one look-up.
template <size_t N>
constexpr std::array<LengthRange, 256> byId(const std::array<Entry, N>& entries) {
    std::array<LengthRange, 256> table{};
    for (const Entry& e : entries) table[e.id] = e.range;
    return table;
}

constexpr std::array<LengthRange, 256> kElementRanges = byId(kElements);
constexpr std::array<LengthRange, 256> kExtensionRanges = byId(kExtensions);

}  // namespace

LengthRange elementLengthRange(uint8_t id) { return kElementRanges[id]; }

LengthRange extensionLengthRange(uint8_t extensionId) { return kExtensionRanges[extensionId]; }

bool lengthFits(const InfoElement& e) {
    if (e.body.size() != e.length || !kElementRanges[e.id].holds(e.length)) return false;
    return e.id != eid::kExtension || kExtensionRanges[e.body[0]].holds(e.length);
}

}  // namespace nimbrela
