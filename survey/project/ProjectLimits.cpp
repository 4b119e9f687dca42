/*
 * Checks floors, BSSs and readings against the bounds in ProjectLimits.h. Each check returns the
 * column name of the first field out of bounds, and onFloor tells whether a place lies on a floor.
 */
#include "survey/project/ProjectLimits.h"

#include <cmath>

namespace nimbrela::survey {

namespace {

// NaN and infinities fail the real check; the integer overload lets int fields be widened to
// int64_t and compared without conversion.
bool within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }
bool within(int64_t v, int64_t low, int64_t high) { return v >= low && v <= high; }

}  // namespace

std::optional<std::string> floorProblem(const Floor& floor) {
    if (floor.name.size() > kMaxTextBytes) return "name";
    // An image plan must name one of the four imported formats, and any other plan kind must have
    // an empty format.
    if (floor.planKind == PlanKind::Image) {
        if (floor.planFormat != "png" && floor.planFormat != "jpeg" && floor.planFormat != "svg" &&
            floor.planFormat != "pdf")
            return "plan_format";
    } else if (!floor.planFormat.empty()) {
        return "plan_format";
    }
    if (floor.planBytes.size() > kMaxPlanBytes) return "plan_bytes";
    if (!within(int64_t{floor.planPage}, 0, kMaxPlanPage)) return "plan_page";
    // Zero stands for "not known yet".
    if (!within(floor.metresPerPixel, 0, kMaxMetresPerPixel)) return "metres_per_px";
    if (!within(floor.widthM, 0, kMaxFloorSideM)) return "width_m";
    if (!within(floor.heightM, 0, kMaxFloorSideM)) return "height_m";
    return std::nullopt;
}

std::optional<std::string> bssProblem(const BssInfo& bss) {
    if (bss.ssid.size() > kMaxTextBytes) return "ssid";
    if (bss.security.size() > kMaxTextBytes) return "security";
    if (bss.phy.size() > kMaxTextBytes) return "phy";
    if (!within(int64_t{bss.ch}, 0, kMaxChannel)) return "ch";
    if (!within(int64_t{bss.widthMhz}, 0, kMaxWidthMhz)) return "width_mhz";
    if (!within(int64_t{bss.maxRateMbps}, 0, kMaxRateMbps)) return "max_rate_mbps";
    return std::nullopt;
}

std::optional<std::string> readingProblem(const Reading& r) {
    if (!within(int64_t{r.rssiDbm}, kMinRssiDbm, kMaxRssiDbm)) return "rssi_dbm";
    if (r.noiseDbm && !within(int64_t{*r.noiseDbm}, kMinRssiDbm, kMaxRssiDbm)) return "noise_dbm";
    // Both ranges admit -1 below zero.
    if (!within(int64_t{r.staCount}, -1, 65535)) return "sta_count";
    if (!within(int64_t{r.chUtil}, -1, 255)) return "ch_util";
    return std::nullopt;
}

bool onFloor(const Floor& floor, PlanPoint at) {
    // A side of 0 (not known) falls back to kMaxFloorSideM, so on a floor with widthM 0, x 5000
    // lies on it and x -1 does not; the edges count as on the floor.
    const double width = floor.widthM > 0 ? floor.widthM : kMaxFloorSideM;
    const double height = floor.heightM > 0 ? floor.heightM : kMaxFloorSideM;
    return within(at.xM, 0, width) && within(at.yM, 0, height);
}

}  // namespace nimbrela::survey
