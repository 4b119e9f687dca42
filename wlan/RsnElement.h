#pragma once

// The suites and the management-frame protection of an RSN element body:
// version (2), group cipher (4), pairwise count (2) and suites (4 each), AKM
// count (2) and suites (4 each), RSN capabilities (2), then PMKIDs and the
// group management cipher, which are not read. A count larger than the body
// holds is cut to the suites that fit.

#include <cstdint>
#include <span>
#include <vector>

namespace nimbrela {

// A suite selector as one number: the OUI in the upper 24 bits, the type below.
constexpr uint32_t suiteSelector(uint32_t oui, uint8_t type) { return oui << 8 | type; }
constexpr uint32_t kIeee80211Oui = 0x000FAC;

// Management-frame protection from RSN capabilities bits 6 (required) and 7 (capable).
enum class Pmf : uint8_t { Off, Capable, Required };

struct RsnSuites {
    std::vector<uint32_t> pairwise;  // pairwise cipher selectors, in element order
    std::vector<uint32_t> akms;      // AKM selectors, in element order
    Pmf pmf = Pmf::Off;              // Off also when the capabilities are missing

    bool operator==(const RsnSuites&) const = default;
};

RsnSuites parseRsnSuites(std::span<const uint8_t> body);

}  // namespace nimbrela
