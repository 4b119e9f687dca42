#pragma once

// The floor of the demo environment: a 40 × 25 m office with meeting rooms, a
// lab, a lift and stair core, a manager's room and a kitchen around an open
// office, and where each radio of the AP table stands. The company's own APs
// hang from its ceiling; the neighbours' radios stand outside its walls or on
// the floors above and below.

#include <cstddef>
#include <string_view>
#include <vector>

#include "wlan/PlanPoint.h"
#include "wlan/demo/DemoApTable.h"

namespace nimbrela::demo {

inline constexpr double kFloorWidthM = 40;
inline constexpr double kFloorHeightM = 25;

enum class WallKind : uint8_t {
    Concrete,   // the outer walls and the core
    Partition,  // plasterboard between rooms
    Glass,      // the meeting rooms' fronts
};

struct Wall {
    PlanPoint a;
    PlanPoint b;
    WallKind kind = WallKind::Partition;
};

// A physical AP: all radios whose BSSIDs share the first five octets.
struct ApSite {
    std::array<uint8_t, 5> bssidPrefix{};
    PlanPoint at;
    int floorsAway = 0;  // 1: on the floor above or below
    int eirpDbm = 20;    // transmit power with the antenna
    std::string_view label;
};

const std::vector<Wall>& floorWalls();
// A room's name and the place to write it, for drawing the plan.
struct RoomLabel {
    std::string_view name;
    PlanPoint at;
};
const std::vector<RoomLabel>& roomLabels();

const std::vector<ApSite>& apSites();
// The site of a row of apTable(); every row has one.
const ApSite& siteOf(size_t apIndex);

}  // namespace nimbrela::demo
