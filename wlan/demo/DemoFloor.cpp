/*
 * Places each radio of the AP table on the demo floor. A fixed list of sites, each keyed by the
 * first five BSSID octets, is matched once against every row of apTable(), and the resulting
 * pointers are kept as an index by row. The site list and the index are both built on first use in
 * function-local statics, so the index points into storage that is never changed afterwards. A row
 * whose BSSID matches no site, or an index past the table, falls back to a far-off unplaced site.
 */
#include "wlan/demo/DemoFloor.h"

#include <algorithm>

namespace nimbrela::demo {

namespace {

// Each entry gives the five-octet BSSID prefix, the position on the plan, the floors away, the
// EIRP in dBm and a label. If two entries shared a prefix, the lookup would only ever pick the
// first of them.
std::vector<ApSite> buildSites() {
    return {
        // The company's ceiling APs, the Wi-Fi 7 router in the lab, and the
        // small radios of the office.
        {{0x24, 0xDE, 0xC6, 0x11, 0x22}, {7.5, 13.5}, 0, 20, "Office AP 1"},
        {{0x24, 0xDE, 0xC6, 0x55, 0x66}, {21, 19}, 0, 20, "Office AP 2"},
        {{0x24, 0xDE, 0xC6, 0x99, 0xAA}, {34, 11.5}, 0, 20, "Office AP 3"},
        {{0x00, 0x09, 0x5B, 0x70, 0x80}, {19, 3}, 0, 20, "Wi-Fi 7 lab router"},
        {{0x00, 0x14, 0x6C, 0x00, 0x00}, {30.5, 22}, 0, 12, "printer"},
        {{0xDA, 0xA1, 0x19, 0x3C, 0x4D}, {13, 21}, 0, 14, "phone hotspot"},
        // Upstairs and downstairs.
        {{0x00, 0xA0, 0xDE, 0x77, 0x88}, {5, 5}, 1, 20, "meeting room upstairs"},
        {{0x24, 0xA4, 0x3C, 0x10, 0x20}, {30, 20}, 1, 20, "café downstairs"},
        // The neighbours, outside the walls.
        {{0x10, 0x6F, 0x3F, 0xAB, 0xCD}, {47, 6}, 0, 20, "flat east"},
        {{0x00, 0x1D, 0x73, 0x12, 0x34}, {-18, 20}, 0, 18, "flat west"},
        {{0x00, 0x60, 0xB9, 0xAA, 0x01}, {20, -8}, 0, 20, "flat north"},
        {{0xAC, 0x44, 0xF2, 0x01, 0x23}, {46, 29}, 0, 17, "flat south-east"},
        {{0x00, 0x00, 0x0C, 0x5A, 0x6B}, {20, 36}, 0, 23, "street hotspot"},
        {{0xC8, 0x3A, 0x35, 0x10, 0x20}, {-10, 3}, 0, 18, "flat north-west"},
        {{0xB8, 0x27, 0xEB, 0xAA, 0xBB}, {-26, 32}, 0, 15, "camera"},
        {{0xBC, 0x5C, 0x4C, 0x5A, 0x7B}, {56, 20}, 0, 18, "shop east"},
        {{0x78, 0x8A, 0x20, 0x12, 0x34}, {-9, 14}, 0, 22, "lab west"},
        {{0x00, 0x00, 0x0C, 0x12, 0x34}, {20, 44}, 0, 23, "school across the street"},
        {{0x00, 0x09, 0x5B, 0x01, 0x02}, {-20, -10}, 0, 17, "old router"},
        {{0xFC, 0xEC, 0xDA, 0x21, 0x43}, {43, -6}, 0, 20, "flat north-east"},
        {{0x00, 0x11, 0x32, 0xAB, 0x00}, {-6, 29}, 0, 20, "mesh"},
        {{0x50, 0xC7, 0xBF, 0x01, 0x02}, {48, 24}, 0, 20, "flat east 2"},
        {{0x00, 0x04, 0x0E, 0x11, 0x22}, {-12, 26}, 0, 20, "flat south-west"},
        {{0xF0, 0x18, 0x98, 0x11, 0x22}, {62, 36}, 0, 20, "far flat"},
        {{0x00, 0x1C, 0xF0, 0x44, 0x55}, {30, -16}, 0, 18, "office north"},
        {{0x00, 0x24, 0xA5, 0x8E, 0x11}, {-22, 5}, 0, 20, "flat west 2"},
        {{0x50, 0xC7, 0xBF, 0x7E, 0x00}, {52, 12}, 0, 20, "Wi-Fi 7 router east"},
    };
}

// A row of the AP table that has no site yet is heard from far away (the
// floor's test asks for a site for every row).
const ApSite kUnplaced = {{}, {-60, -60}, 0, 15, "unplaced"};

// Builds one site pointer per row of apTable(), in table order, so that siteOf can index it by
// row. A site matches when its five octets equal the first five of the row's BSSID. For example, a
// row with BSSID 24:DE:C6:11:22:38 matches the first site whatever its last octet is.
std::vector<const ApSite*> buildSiteIndex() {
    const auto& sites = apSites();
    std::vector<const ApSite*> index;
    for (const ApSpec& ap : apTable()) {
        const auto it = std::find_if(sites.begin(), sites.end(), [&](const ApSite& s) {
            return std::equal(s.bssidPrefix.begin(), s.bssidPrefix.end(), ap.bssid.begin());
        });
        // Taking &*it is valid for the program's lifetime because apSites() returns a static
        // vector that is never modified after it is built.
        index.push_back(it == sites.end() ? &kUnplaced : &*it);
    }
    return index;
}

}  // namespace

const std::vector<ApSite>& apSites() {
    static const std::vector<ApSite> sites = buildSites();
    return sites;
}

const ApSite& siteOf(size_t apIndex) {
    static const std::vector<const ApSite*> index = buildSiteIndex();
    // An index past the table gets the unplaced site instead of reading out of range. The index
    // itself is built on the first call to this function.
    return apIndex < index.size() ? *index[apIndex] : kUnplaced;
}

}  // namespace nimbrela::demo
