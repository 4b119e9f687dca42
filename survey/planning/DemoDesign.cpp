/*
 * Builds the demo environment's floor as a FloorDesign: its office walls in default materials
 * chosen by wall kind, and the demo's own AP sites as installed planned APs, each with one radio
 * per band taken from the demo AP table.
 */
#include "survey/planning/DemoDesign.h"

#include <algorithm>

#include "floor/DemoOffice.h"
#include "wlan/demo/DemoFloor.h"

namespace nimbrela::survey {

namespace {

// Indexes into defaultMaterials().
constexpr uint32_t kConcrete = 0, kPlasterboard = 2, kGlass = 3;

// Partitions, and any kind not listed, become plasterboard.
uint32_t materialOf(WallKind kind) {
    switch (kind) {
    case WallKind::Concrete: return kConcrete;
    case WallKind::Glass: return kGlass;
    case WallKind::Partition: break;
    }
    return kPlasterboard;
}

// A demo band not listed maps to Band::Unknown.
Band bandOf(demo::Band band) {
    switch (band) {
    case demo::Band::G24: return Band::Ghz2_4;
    case demo::Band::G5: return Band::Ghz5;
    case demo::Band::G6: return Band::Ghz6;
    }
    return Band::Unknown;
}

// The company's own APs of the demo: on this floor and inside its walls, and
// strong enough to serve it (not the printer's or a phone's radio).
bool ownAp(const demo::ApSite& site) {
    // All tests must hold: this floor, at least 20 dBm EIRP, and strictly inside the office
    // rectangle.
    const FloorLayout& office = demoOffice();
    return site.floorsAway == 0 && site.eirpDbm >= 20 && site.at.xM > 0 && site.at.xM < office.widthM &&
           site.at.yM > 0 && site.at.yM < office.heightM;
}

// Each radio gets this as its gain and the site's EIRP less it as its other figure, so the two add
// up to the site's EIRP.
constexpr double kAntennaGainDbi = 3;

}  // namespace

std::vector<PlanWall> demoWalls() {
    std::vector<PlanWall> walls;
    for (const Wall& w : demoOffice().walls) walls.push_back({w.a, w.b, materialOf(w.kind)});
    return walls;
}

size_t demoCeilingApCount() {
    const auto& sites = demo::apSites();
    // Counts by label over all demo sites, without the ownAp test.
    return static_cast<size_t>(std::count_if(sites.begin(), sites.end(), [](const demo::ApSite& s) {
        return s.label.starts_with("Office AP");
    }));
}

FloorDesign demoDesign() {
    FloorDesign design;
    design.walls = demoWalls();
    for (const demo::ApSite& site : demo::apSites()) {
        if (!ownAp(site)) continue;
        PlannedAp ap;
        ap.name = std::string(site.label);
        ap.at = site.at;
        // The installed address is the first five bytes of the site's prefix with a zero last
        // byte.
        ap.installed = MacAddress(site.bssidPrefix[0], site.bssidPrefix[1], site.bssidPrefix[2],
                                  site.bssidPrefix[3], site.bssidPrefix[4], 0);
        // One radio per band, as the first row of the AP table on it.
        for (const demo::ApSpec& row : demo::apTable()) {
            // A table row belongs to the site when its BSSID begins with the site's whole prefix.
            if (!std::equal(site.bssidPrefix.begin(), site.bssidPrefix.end(), row.bssid.begin())) continue;
            const Band band = bandOf(row.band);
            // Later rows on a band already taken are skipped.
            if (std::any_of(ap.radios.begin(), ap.radios.end(), [&](const PlannedRadio& r) { return r.band == band; }))
                continue;
            ap.radios.push_back({band, row.channel, row.widthMhz, site.eirpDbm - kAntennaGainDbi, kAntennaGainDbi});
        }
        design.aps.push_back(std::move(ap));
    }
    return design;
}

}  // namespace nimbrela::survey
