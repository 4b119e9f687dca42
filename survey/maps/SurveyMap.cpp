/*
 * Builds a floor's passive map: it gathers each BSS's readings from the points, fits one
 * SignalField per BSS in parallel, rasters every field on a 0.25 m lattice, and combines them node
 * by node with valueOf. The grid cells are then blended from the lattice nodes and masked where
 * the error is too high. Finally it estimates the map's error by leaving points out in turn.
 * Active metrics go to buildActiveMap instead. requirementMap builds one map per kind that a
 * profile needs.
 */
#include "survey/maps/SurveyMap.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/UiText.h"
#include "floor/DemoOffice.h"
#include "survey/maps/ActiveMap.h"
#include "survey/maps/ApLocator.h"
#include "survey/maps/ChannelUseMap.h"
#include "survey/maps/Lattice.h"
#include "survey/maps/Parallel.h"
#include "survey/report/NumberText.h"

namespace nimbrela::survey {

namespace {

constexpr double kLatticeM = 0.25;        // the maps are worked out this finely and drawn in between
constexpr size_t kMaxLeaveOneOut = 1000;  // points left out in turn, evenly spread, for the error figure

const std::vector<Wall> kNoWalls;

// The walls of a floor, where they are known.
const std::vector<Wall>& wallsOf(const Floor* floor) {
    // Only a demo plan has known walls. A null floor or any other plan kind gets the shared empty
    // list.
    return floor && floor->planKind == PlanKind::Demo ? demoOffice().walls : kNoWalls;
}

// One BSS's fit and its lattice raster. `values` and `errors` hold one entry per lattice node,
// with NaN where the field has no estimate.
struct BssField {
    uint32_t bss = 0;
    SignalField field;
    std::optional<double> noiseDbm;  // mean of the noise figures read with it
    std::vector<float> values, errors;  // on the lattice
};

}  // namespace

FloorExtent floorExtent(const Project& project, int64_t floorId, double reachM) {
    const Floor* floor = project.floorById(floorId);
    // A plan size wins when both sides are positive. Otherwise the extent grows from 1 × 1 to
    // cover each point plus the reach: a point at (12, 3) with reach 5 gives 17 × 8.
    if (floor && floor->widthM > 0 && floor->heightM > 0) return {floor->widthM, floor->heightM};
    FloorExtent e{1, 1};
    for (const SurveyPoint& p : project.points) {
        if (p.floorId != floorId) continue;
        e.widthM = std::max(e.widthM, p.at.xM + reachM);
        e.heightM = std::max(e.heightM, p.at.yM + reachM);
    }
    return e;
}

SurveyMap buildMap(const Project& project, const MapRequest& request) {
    if (activeMetricOf(request.options.kind)) return buildActiveMap(project, request);
    SurveyMap map;
    const std::vector<const SurveyPoint*> points = mapPoints(project, request.floorId, request.excludedPoints);
    MapOptions options = request.options;
    // A channel-use map needs the busy share per frequency, taken from the same points, before
    // point values are worked out.
    if (options.kind == MapKind::ChannelUse) options.busyPercentByFreq = busyPercentByFrequency(points);
    map.points = pointValues(project, points, options);
    const std::vector<Wall>& walls = wallsOf(project.floorById(request.floorId));

    // Each BSS the map needs, with its readings: the overlap counts every
    // network's APs, the other maps the selection's.
    std::map<uint32_t, size_t> fieldOf;
    // samples, noise and fields are indexed alike by field number: the order in which each BSS was
    // first heard.
    std::vector<std::vector<Sample>> samples;
    std::vector<std::pair<double, int>> noise;  // sum and count by field
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> heardAt(points.size());  // (field, sample) by point
    for (size_t i = 0; i < points.size(); ++i) {
        for (const Reading& r : points[i]->readings) {
            if (options.kind != MapKind::Overlap && !options.selection.matches(project.bsses[r.bss])) continue;
            // emplace keeps the existing field number when the BSS was heard before, so samples
            // and noise grow only for a new BSS.
            auto [it, added] = fieldOf.emplace(r.bss, samples.size());
            if (added) {
                samples.emplace_back();
                noise.emplace_back(0, 0);
            }
            // The sample's index within its field is recorded, so the leave-one-out pass below can
            // name exactly this reading.
            heardAt[i].push_back({static_cast<uint32_t>(it->second), static_cast<uint32_t>(samples[it->second].size())});
            samples[it->second].push_back({points[i]->at, static_cast<double>(r.rssiDbm)});
            if (r.noiseDbm) {
                noise[it->second].first += *r.noiseDbm;
                ++noise[it->second].second;
            }
        }
    }
    std::map<MacAddress, PlanPoint> apStart;
    for (const EstimatedAp& ap : estimateApPositions(project, points)) apStart[ap.bssid] = ap.at;
    std::vector<BssField> fields(samples.size());
    for (const auto& [bss, f] : fieldOf) fields[f].bss = bss;
    // The fits of the BSSs are independent: on the processor's cores.
    inBands(static_cast<int>(fields.size()), [&](int first, int end) {
        for (int f = first; f < end; ++f) {
            BssField& field = fields[static_cast<size_t>(f)];
            const auto start = apStart.find(project.bsses[field.bss].bssid);
            // Each band touches only its own fields and moves out only its own samples, so the
            // threads share nothing they write. The starting point is the locator's estimate for
            // this BSSID when there is one, else a default PlanPoint.
            field.field = SignalField(std::move(samples[static_cast<size_t>(f)]), request.estimator,
                                      start != apStart.end() ? start->second : PlanPoint{}, walls);
            // Mean noise: readings of −92 and −94 dBm give −93.
            if (noise[static_cast<size_t>(f)].second > 0)
                field.noiseDbm = noise[static_cast<size_t>(f)].first / noise[static_cast<size_t>(f)].second;
        }
    });
    for (const BssField& field : fields) {
        const BssInfo& bss = project.bsses[field.bss];
        // The overlap map fits every BSS, but only the selection's BSSs are listed.
        if (options.selection.matches(bss))
            map.fits.push_back({bss.bssid, bss.ssid, field.field.samples().size(), field.field.fit()});
    }
    // A stable sort keeps the first-heard order among BSSs with equal reading counts.
    std::stable_sort(map.fits.begin(), map.fits.end(),
                     [](const BssFit& a, const BssFit& b) { return a.readings > b.readings; });

    // The raster: each field on the lattice, the map's value at its nodes
    // from them, then the cells in between.
    const FloorExtent extent = floorExtent(project, request.floorId, request.interpolation.reachM);
    GridSpec spec = gridCovering(extent.widthM, extent.heightM, request.cellM);
    // A requested raster is used only when it has cells, stays within kMaxGridCells and has a
    // positive cell size. Otherwise the whole floor is covered in cells of cellM.
    if (request.grid && request.grid->cellCount() > 0 && request.grid->cellCount() <= kMaxGridCells &&
        request.grid->cellM > 0)
        spec = *request.grid;
    const GridSpec lattice = latticeOver(spec, kLatticeM);
    for (BssField& f : fields) f.field.raster(lattice, f.values, f.errors);
    std::vector<float> nodeValues(lattice.cellCount(), std::numeric_limits<float>::quiet_NaN());
    std::vector<float> nodeErrors(lattice.cellCount(), std::numeric_limits<float>::quiet_NaN());
    inBands(lattice.rows, [&](int firstRow, int endRow) {
        std::vector<Level> levels;
        std::vector<float> errors;
        for (size_t node = static_cast<size_t>(firstRow) * lattice.columns;
             node < static_cast<size_t>(endRow) * lattice.columns; ++node) {
            levels.clear();
            errors.clear();
            for (const BssField& f : fields) {
                // A NaN value is unequal to itself, so fields with no estimate at this node are
                // skipped.
                if (f.values[node] != f.values[node]) continue;
                // levels and errors are pushed together, so v.strongest indexes both alike.
                levels.push_back({f.bss, f.values[node], f.noiseDbm});
                errors.push_back(f.errors[node]);
            }
            const LevelValue v = valueOf(project, levels, options);
            // A negative strongest index means no usable level; the node stays NaN.
            if (v.strongest < 0) continue;
            nodeErrors[node] = errors[static_cast<size_t>(v.strongest)];
            nodeValues[node] = options.kind == MapKind::Error ? nodeErrors[node] : static_cast<float>(v.value);
        }
    });
    map.grid.spec = spec;
    map.grid.values.assign(spec.cellCount(), std::numeric_limits<float>::quiet_NaN());
    // Cells start unknown: NaN value and infinite error. A cell keeps these when its blended
    // lattice error is NaN.
    map.grid.errors.assign(spec.cellCount(), std::numeric_limits<float>::infinity());
    map.grid.nearestM.assign(spec.cellCount(), std::numeric_limits<float>::infinity());
    inBands(spec.rows, [&](int firstRow, int endRow) {
        for (int row = firstRow; row < endRow; ++row) {
            for (int column = 0; column < spec.columns; ++column) {
                const Between b = between(lattice, spec.centre(column, row));
                const float error = blend(nodeErrors, static_cast<size_t>(lattice.columns), b);
                if (error != error) continue;
                const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(spec.columns) + column;
                map.grid.errors[cell] = error;
                // For example, with the default 6 dB threshold, a cell whose error is 7.2 dB keeps
                // its error but gets no value. The error map always shows its value.
                if (options.kind == MapKind::Error || error <= request.unknownAboveDb)
                    map.grid.values[cell] = blend(nodeValues, static_cast<size_t>(lattice.columns), b);
            }
        }
    });

    // The leave-one-out error: each point's value from every field without it.
    if (options.kind == MapKind::Error) return map;
    double squares = 0;
    size_t counted = 0;
    std::vector<Level> levels;
    // The step is the ceiling of n / 1000. For 2500 points it is 3, so points 0, 3, …, 2499 are
    // used: 834 in all. The step is 0 only when there are no points, and then the loop does not
    // run.
    const size_t step = (points.size() + kMaxLeaveOneOut - 1) / kMaxLeaveOneOut;
    for (size_t i = 0; i < points.size(); i += std::max<size_t>(step, 1)) {
        levels.clear();
        for (size_t f = 0; f < fields.size(); ++f) {
            const auto heard = std::find_if(heardAt[i].begin(), heardAt[i].end(),
                                            [&](const auto& h) { return h.first == f; });
            // A field that heard this point is re-estimated without that one reading. A field that
            // did not hear it is read at the point as it stands, since the point was never among
            // its samples.
            const FieldEstimate e = heard != heardAt[i].end() ? fields[f].field.leaveOneOut(heard->second)
                                                              : fields[f].field.at(points[i]->at);
            if (e.known()) levels.push_back({fields[f].bss, e.value, fields[f].noiseDbm});
        }
        const LevelValue v = valueOf(project, levels, options);
        if (v.strongest < 0) continue;
        // The difference is taken against the measured value at the same point index, and the
        // result is the root mean square of these differences.
        const double error = v.value - map.points.values[i].value;
        squares += error * error;
        ++counted;
    }
    if (counted > 0) map.errorDb = std::sqrt(squares / static_cast<double>(counted));
    return map;
}

std::vector<std::string> fitLines(const SurveyMap& map) {
    std::vector<std::string> out;
    for (const BssFit& f : map.fits) {
        std::string line = f.bssid.text() + " " + f.ssid + ": ";
        // The spread shown is the square root of the variogram nugget, so it is in dB.
        if (f.fit.modelled) {
            line += withArgs(uiText("survey", "指数 %1、1 m で %2 dBm、ばらつき %3 dB、%4 点"),
                             {decimalText(f.fit.trend.exponent, 2), decimalText(f.fit.trend.referenceDbm, 1),
                              decimalText(std::sqrt(f.fit.variogram.nugget), 1), std::to_string(f.readings)});
        } else {
            line += withArgs(uiText("survey", "点が少なく距離の重み付け、%1 点"), {std::to_string(f.readings)});
        }
        out.push_back(std::move(line));
    }
    return out;
}

RequirementResult requirementMap(const Project& project, const RequirementProfile& profile, const MapRequest& base) {
    // std::map never moves its elements on insertion, so the grid pointers gathered below stay
    // valid while later maps are added.
    std::map<MapKind, SurveyMap> maps;
    std::vector<const MapGrid*> grids;
    // A throughput or latency term counts only where the floor has such tests.
    RequirementProfile counted{profile.name, {}};
    for (const Condition& c : profile.conditions) {
        auto it = maps.find(c.kind);
        // Each map kind is built once, however many conditions use it.
        if (it == maps.end()) {
            MapRequest request = base;
            request.options.kind = c.kind;
            it = maps.emplace(c.kind, buildMap(project, request)).first;
        }
        // The condition and its grid are skipped together, so counted.conditions and grids stay
        // paired by index.
        if (activeMetricOf(c.kind) && it->second.points.values.empty()) continue;
        counted.conditions.push_back(c);
        grids.push_back(&it->second.grid);
    }
    return evaluateRequirement(counted, grids);
}

}  // namespace nimbrela::survey
