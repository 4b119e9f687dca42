#include "survey/maps/ActiveMap.h"

namespace nimbrela::survey {

SurveyMap buildActiveMap(const Project& project, const MapRequest& request) {
    SurveyMap map;
    map.points = pointValues(project, mapPoints(project, request.floorId, request.excludedPoints), request.options);
    std::vector<Sample> samples;
    samples.reserve(map.points.values.size());
    for (const PointValue& v : map.points.values) samples.push_back({v.at, v.value});
    const Interpolator interpolator(std::move(samples), request.interpolation);
    const FloorExtent extent = floorExtent(project, request.floorId, request.interpolation.reachM);
    map.grid = interpolator.grid(gridCovering(extent.widthM, extent.heightM, request.cellM));
    map.errorDb = interpolator.leaveOneOutError();
    return map;
}

std::vector<FailedPoint> failedPoints(const Project& project, int64_t floorId) {
    std::vector<FailedPoint> out;
    for (const SurveyPoint& p : project.points) {
        if (p.floorId != floorId) continue;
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
    for (size_t i = 0; i < std::size(kKeys) && i < profiles.size(); ++i) {
        for (const RequirementTerm& t : project.requirementTerms) {
            if (t.profile == kKeys[i]) profiles[i].conditions.push_back({mapKindOf(t.metric), t.atMost, t.limit});
        }
    }
    return profiles;
}

}  // namespace nimbrela::survey
