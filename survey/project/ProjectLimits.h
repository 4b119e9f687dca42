#pragma once

// The values a project may hold. A project file comes from anyone (a customer,
// a colleague), so everything read from it is checked against these bounds,
// and the same bounds apply when a value is recorded: the maps, the report and
// the exports can then trust every number they are given.

#include <optional>
#include <string>

#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

// The largest side of a floor, in metres (an unscaled image plan counts its
// pixels as metres, so this is also the largest plan side in pixels).
inline constexpr double kMaxFloorSideM = 12000;
inline constexpr int kMaxPlanSidePx = 12000;
inline constexpr double kMaxMetresPerPixel = 10;
// An imported plan file, and any text field.
inline constexpr size_t kMaxPlanBytes = 64 * 1024 * 1024;
inline constexpr size_t kMaxTextBytes = 4096;
inline constexpr int kMaxPlanPage = 9999;

inline constexpr int32_t kMinRssiDbm = -127;
inline constexpr int32_t kMaxRssiDbm = 20;
inline constexpr int32_t kMaxChannel = 255;
inline constexpr int32_t kMaxWidthMhz = 640;
inline constexpr int32_t kMaxRateMbps = 100000;

// Each gives the name of the first field out of its bounds, or nullopt.
std::optional<std::string> floorProblem(const Floor& floor);
std::optional<std::string> bssProblem(const BssInfo& bss);
std::optional<std::string> readingProblem(const Reading& reading);
// Whether a place lies on the floor (its plan, or the largest floor when the
// plan's size is not known).
bool onFloor(const Floor& floor, PlanPoint at);

}  // namespace nimbrela::survey
