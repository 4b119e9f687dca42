/*
 * Predicts what planned APs would give on a floor. Each radio's level is its EIRP, less free-space
 * loss over the first metre, less the model's exponent term over the 3-D distance beyond it, less
 * either the walls crossed or, for an AP on another floor, the slabs between. predictMap first
 * works out per radio what does not depend on place (Source). It then walks the raster a row at a
 * time with each AP's wall losses for that row, and hands every cell's levels to the survey's map
 * rules through the BSSs that plannedBsses builds. predictRequirement predicts one map per kind
 * its conditions need and evaluates the profile on those maps.
 */
#include "survey/planning/Prediction.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "survey/maps/Parallel.h"
#include "survey/planning/WallCrossings.h"

namespace nimbrela::survey {

namespace {

constexpr const char* kPlannedSsid = "planned";

// What stays the same for a radio at every place.
struct Source {
    // The source's position in the list. It equals the BSS's index in plannedBsses' project
    // because both skip the same radios in the same order, and predictMap stores each level at
    // this index.
    uint32_t bss = 0;
    size_t ap = 0;  // index into the placed APs
    int band = 0;
    float fixedDb = 0;  // EIRP less the first metre and the floors between
};

// The vertical gap from the AP to the client. An AP at 2.7 m one floor up, with a 3.5 m storey and
// a client at 1.0 m, gives 3.5 + 2.7 − 1.0 = 5.2 m; below, it turns negative, and callers only
// square it.
double heightDifferenceM(const PropagationModel& model, const PlacedAp& ap) {
    return ap.floorsAway * model.storeyM + ap.ap->heightM - model.clientHeightM;
}

std::vector<Source> sourcesOf(const FloorDesign& design, const std::vector<PlacedAp>& aps) {
    std::vector<Source> out;
    for (size_t a = 0; a < aps.size(); ++a) {
        for (const PlannedRadio& r : aps[a].ap->radios) {
            const int band = bandIndex(r.band);
            if (band < 0) continue;
            // At 1 m pathLossDb is the free-space part alone, so the cell loop adds only the
            // exponent's term. Floor loss is taken here because it is the same at every place,
            // which is why off-floor APs get zero wall loss later.
            const double fixed = r.eirpDbm() - pathLossDb(design.model, channelCentreMhz(r.band, r.ch), 1.0) -
                                 std::abs(aps[a].floorsAway) * design.model.floorLossDb[band];
            out.push_back({static_cast<uint32_t>(out.size()), a, band, static_cast<float>(fixed)});
        }
    }
    return out;
}

}  // namespace

// Pointers into design.aps: the design must outlive the result, and no APs may be added or removed
// from it meanwhile.
std::vector<PlacedAp> ownAps(const FloorDesign& design) {
    std::vector<PlacedAp> out;
    for (const PlannedAp& ap : design.aps) out.push_back({&ap, 0});
    return out;
}

double pathLossDb(const PropagationModel& model, uint32_t frequencyMhz, double distanceM) {
    // Free-space loss at 1 m from the frequency in MHz; at 5180 MHz, 20·log10(5180) − 27.55 ≈ 46.7
    // dB. Distances under 1 m count as 1 m, and at 10 m with exponent 2.2 another 22 dB is added,
    // ≈ 68.7 dB.
    const double firstMetreDb = 20.0 * std::log10(std::max(1.0, static_cast<double>(frequencyMhz))) - 27.55;
    return firstMetreDb + 10.0 * model.exponent * std::log10(std::max(1.0, distanceM));
}

double distanceToAp(const PropagationModel& model, const PlacedAp& ap, PlanPoint at) {
    return std::hypot(at.xM - ap.ap->at.xM, at.yM - ap.ap->at.yM, heightDifferenceM(model, ap));
}

double predictedRssiDbm(const FloorDesign& design, const PlacedAp& ap, const PlannedRadio& radio, PlanPoint at) {
    const int band = bandIndex(radio.band);
    if (band < 0) return kNoSignalDbm;
    const double obstacles = ap.floorsAway != 0
                                 ? std::abs(ap.floorsAway) * design.model.floorLossDb[band]
                                 : crossedLossDb(ap.ap->at, at, design.walls, design.materials)[band];
    return radio.eirpDbm() -
           pathLossDb(design.model, channelCentreMhz(radio.band, radio.ch), distanceToAp(design.model, ap, at)) -
           obstacles;
}

PlannedBsses plannedBsses(const std::vector<PlacedAp>& aps) {
    PlannedBsses out;
    for (size_t a = 0; a < aps.size(); ++a) {
        for (size_t r = 0; r < aps[a].ap->radios.size(); ++r) {
            const PlannedRadio& radio = aps[a].ap->radios[r];
            if (bandIndex(radio.band) < 0) continue;
            // Locally administered addresses; the radios of an AP differ in the last octet only.
            BssInfo bss;
            // The AP index fills two octets and the radio index the last, in the same order as
            // radioOf, so a BSS maps back to its radio.
            bss.bssid = MacAddress(0x02, 0x4E, 0x50, static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(a),
                                   static_cast<uint8_t>(r));
            bss.ssid = kPlannedSsid;
            bss.band = radio.band;
            bss.ch = radio.ch;
            bss.widthMhz = radio.widthMhz;
            bss.phy = "11ax";  // the rate map assumes a current AP
            out.project.bsses.push_back(std::move(bss));
            out.radioOf.push_back({a, r});
        }
    }
    return out;
}

MapGrid predictMap(const FloorDesign& design, const std::vector<PlacedAp>& aps, const PredictionRequest& request) {
    MapGrid grid;
    grid.spec = gridCovering(request.widthM, request.heightM, request.cellM);
    const GridSpec& spec = grid.spec;
    grid.values.assign(spec.cellCount(), std::numeric_limits<float>::quiet_NaN());
    grid.errors.assign(spec.cellCount(), 0.0f);
    grid.nearestM.assign(spec.cellCount(), 0.0f);
    if (request.options.kind == MapKind::Error) return grid;

    const PlannedBsses bsses = plannedBsses(aps);
    const std::vector<Source> sources = sourcesOf(design, aps);
    // The squared height difference is the same at every cell, so each cell only adds its
    // horizontal distance.
    std::vector<float> heightsSquared(aps.size());
    for (size_t a = 0; a < aps.size(); ++a) {
        const double dz = heightDifferenceM(design.model, aps[a]);
        heightsSquared[a] = static_cast<float>(dz * dz);
    }
    const size_t columns = static_cast<size_t>(spec.columns);
    // 10 n log10(d) as 5 n log10(d²), from a base-2 logarithm.
    const float slope = static_cast<float>(5.0 * design.model.exponent * std::log10(2.0));
    inBands(spec.rows, [&](int firstRow, int endRow) {
        // These scratch buffers are declared inside the lambda, so each band of rows has its own,
        // and each row writes only its own cells of grid.values.
        std::vector<Level> levels(sources.size());
        std::vector<float> distanceDb(aps.size());
        std::vector<std::vector<float>> walls(aps.size());  // of the row, by AP
        for (int row = firstRow; row < endRow; ++row) {
            // Wall loss is found once per row and AP and then read per cell and band; off-floor
            // APs get zeros because their slab loss is already in fixedDb.
            for (size_t a = 0; a < aps.size(); ++a) {
                if (aps[a].floorsAway == 0)
                    rowWallLossDb(aps[a].ap->at, design.walls, design.materials, spec, row, walls[a]);
                else
                    walls[a].assign(kBandCount * columns, 0.0f);
            }
            for (size_t column = 0; column < columns; ++column) {
                const PlanPoint at = spec.centre(static_cast<int>(column), row);
                for (size_t a = 0; a < aps.size(); ++a) {
                    const float dx = static_cast<float>(at.xM - aps[a].ap->at.xM);
                    const float dy = static_cast<float>(at.yM - aps[a].ap->at.yM);
                    distanceDb[a] = slope * std::log2(std::max(1.0f, dx * dx + dy * dy + heightsSquared[a]));
                }
                for (const Source& s : sources) {
                    const float wall = walls[s.ap][static_cast<size_t>(s.band) * columns + column];
                    levels[s.bss] = {s.bss, s.fixedDb - distanceDb[s.ap] - wall, std::nullopt};
                }
                const LevelValue v = valueOf(bsses.project, levels, request.options);
                grid.values[static_cast<size_t>(row) * columns + column] = static_cast<float>(v.value);
            }
        }
    });
    return grid;
}

RequirementResult predictRequirement(const FloorDesign& design, const std::vector<PlacedAp>& aps,
                                     const RequirementProfile& profile, const PredictionRequest& base) {
    // One map per kind, shared by conditions of the same kind. std::map nodes do not move on
    // insertion, so the pointers kept in grids stay valid.
    std::map<MapKind, MapGrid> maps;
    std::vector<const MapGrid*> grids;
    for (const Condition& c : profile.conditions) {
        auto it = maps.find(c.kind);
        if (it == maps.end()) {
            PredictionRequest request = base;
            request.options.kind = c.kind;
            it = maps.emplace(c.kind, predictMap(design, aps, request)).first;
        }
        grids.push_back(&it->second);
    }
    return evaluateRequirement(profile, grids);
}

}  // namespace nimbrela::survey
