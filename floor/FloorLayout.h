#pragma once

// What a floor is built of, for the signal model that crosses its walls and
// for the pictures that draw them: walls as segments with their kind, the
// names of its rooms, and its size.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Rgb.h"
#include "floor/PlanPoint.h"

namespace nimbrela {

enum class WallKind : uint8_t {
    Concrete,   // outer walls and the core
    Partition,  // plasterboard between rooms
    Glass,      // meeting rooms' fronts
};

struct Wall {
    PlanPoint a;
    PlanPoint b;
    WallKind kind = WallKind::Partition;
};

// A room's name and the place to write it.
struct RoomLabel {
    std::string_view name;
    PlanPoint at;
};

struct FloorLayout {
    double widthM = 0;
    double heightM = 0;
    std::vector<Wall> walls;  // a gap between two segments is a door
    std::vector<RoomLabel> rooms;
};

// How a wall of each kind is drawn on a plan: its colour, and whether it is
// drawn as a heavy (load-bearing) line or a light one.
struct WallStyle {
    Rgb colour;
    bool heavy = false;
};

constexpr WallStyle wallStyle(WallKind kind) {
    switch (kind) {
    case WallKind::Concrete: return {{60, 60, 60}, true};
    case WallKind::Glass: return {{90, 150, 210}, false};
    case WallKind::Partition: break;
    }
    return {{120, 120, 120}, false};
}

}  // namespace nimbrela
