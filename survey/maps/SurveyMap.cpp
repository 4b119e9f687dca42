#include "survey/maps/SurveyMap.h"

#include <algorithm>
#include <map>

namespace nimbrela::survey {

FloorExtent floorExtent(const Project& project, int64_t floorId, double reachM) {
    const Floor* floor = project.floorById(floorId);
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

RequirementResult requirementMap(const Project& project, const RequirementProfile& profile, const MapRequest& base) {
    std::map<MapKind, SurveyMap> maps;
    std::vector<const MapGrid*> grids;
    for (const Condition& c : profile.conditions) {
        auto it = maps.find(c.kind);
        if (it == maps.end()) {
            MapRequest request = base;
            request.options.kind = c.kind;
            it = maps.emplace(c.kind, buildMap(project, request)).first;
        }
        grids.push_back(&it->second.grid);
    }
    return evaluateRequirement(profile, grids);
}

}  // namespace nimbrela::survey
