/*
 * Builds the maps of figures measured at survey points, and the report data that goes with them.
 * buildActiveMap turns the floor's point values into an inverse-distance field with no walls. It
 * rasters that field over the floor or a requested grid, blanks cells whose estimated error passes
 * the threshold, and scores the field by leave-one-out RMS. failedPoints lists the failed tests
 * per point. projectProfiles adds the project's requirement terms to the built-in profiles.
 */
#include "survey/maps/ActiveMap.h"

#include <cmath>
#include <limits>

#include "survey/maps/SignalField.h"

namespace nimbrela::survey {

SurveyMap buildActiveMap(const Project& project, const MapRequest& request) {
    static const std::vector<Wall> kNoWalls;  // a figure measured at points follows no path-loss trend
    SurveyMap map;
    map.points = pointValues(project, mapPoints(project, request.floorId, request.excludedPoints), request.options);
    std::vector<Sample> samples;
    samples.reserve(map.points.values.size());
    for (const PointValue& v : map.points.values) samples.push_back({v.at, v.value});
    // Empty walls and default options make the estimate depend only on the distances to the
    // samples.
    const SignalField field(std::move(samples), EstimatorKind::Idw, {}, kNoWalls);

    const FloorExtent extent = floorExtent(project, request.floorId, request.interpolation.reachM);
    GridSpec spec = gridCovering(extent.widthM, extent.heightM, request.cellM);
    // A requested grid replaces the covering grid only when it has cells, stays within
    // kMaxGridCells and has a positive cell size.
    if (request.grid && request.grid->cellCount() > 0 && request.grid->cellCount() <= kMaxGridCells &&
        request.grid->cellM > 0)
        spec = *request.grid;
    map.grid.spec = spec;
    field.raster(spec, map.grid.values, map.grid.errors);
    // The estimator's doubt grows with the distance to the measured points:
    // past the unknown threshold a cell is left unknown, as on the signal maps.
    for (size_t cell = 0; cell < map.grid.values.size(); ++cell) {
        // Written as a negated comparison so that a NaN error also blanks the cell.
        if (!(map.grid.errors[cell] <= request.unknownAboveDb))
            map.grid.values[cell] = std::numeric_limits<float>::quiet_NaN();
    }
    // All cells are marked as having no known nearest distance, since this map does not track one.
    map.grid.nearestM.assign(spec.cellCount(), std::numeric_limits<float>::infinity());

    double squares = 0;
    size_t counted = 0;
    // Each sample is estimated from the others and compared with its own value. Errors of 2 dB and
    // −4 dB give sqrt((4+16)/2) ≈ 3.16 dB. With no sample estimable, errorDb keeps its default.
    for (size_t i = 0; i < field.samples().size(); ++i) {
        const FieldEstimate e = field.leaveOneOut(i);
        if (!e.known()) continue;
        const double error = e.value - field.samples()[i].value;
        squares += error * error;
        ++counted;
    }
    if (counted > 0) map.errorDb = std::sqrt(squares / static_cast<double>(counted));
    return map;
}

std::vector<FailedPoint> failedPoints(const Project& project, int64_t floorId) {
    std::vector<FailedPoint> out;
    for (const SurveyPoint& p : project.points) {
        if (p.floorId != floorId) continue;
        // Only failed results are kept, and a point with none is left out.
        FailedPoint f{p.id, p.at, {}};
        for (const ActiveResult& r : p.active) {
            if (r.failed()) f.failures.push_back(r);
        }
        if (!f.failures.empty()) out.push_back(std::move(f));
    }
    return out;
}

std::vector<RequirementProfile> projectProfiles(const Project& project) {
    std::vector<RequirementProfile> profiles = builtInProfiles();
    // The built-in profiles in their order: voice, then data.
    constexpr const char* kKeys[] = {"voice", "data"};
    // Index i of kKeys must match the position of the built-in profile. A term naming any other
    // profile is ignored.
    for (size_t i = 0; i < std::size(kKeys) && i < profiles.size(); ++i) {
        for (const RequirementTerm& t : project.requirementTerms) {
            if (t.profile == kKeys[i]) profiles[i].conditions.push_back({mapKindOf(t.metric), t.atMost, t.limit});
        }
    }
    return profiles;
}

}  // namespace nimbrela::survey
