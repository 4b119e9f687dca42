#include "floor/DemoOffice.h"

namespace nimbrela {

namespace {

// Walls as segments; a gap between two segments is a door.
std::vector<Wall> buildWalls() {
    constexpr WallKind C = WallKind::Concrete, P = WallKind::Partition, G = WallKind::Glass;
    return {
        // Outer walls.
        {{0, 0}, {40, 0}, C},
        {{40, 0}, {40, 25}, C},
        {{40, 25}, {0, 25}, C},
        {{0, 25}, {0, 0}, C},
        // Meeting rooms A and B with glass fronts, and the lab.
        {{8, 0}, {8, 9}, P},
        {{15, 0}, {15, 9}, P},
        {{0, 9}, {3.5, 9}, G},
        {{4.5, 9}, {11.5, 9}, G},
        {{12.5, 9}, {15, 9}, G},
        {{15, 9}, {18.5, 9}, P},
        {{19.5, 9}, {23, 9}, P},
        // Lifts and stairs.
        {{23, 0}, {23, 9}, C},
        {{29, 0}, {29, 9}, C},
        {{23, 9}, {29, 9}, C},
        // Manager's room.
        {{0, 18}, {7, 18}, P},
        {{7, 18}, {7, 19}, P},
        {{7, 20.2}, {7, 25}, P},
        // Kitchen.
        {{32, 18}, {40, 18}, P},
        {{32, 18}, {32, 21}, P},
        {{32, 22.2}, {32, 25}, P},
    };
}

}  // namespace

const FloorLayout& demoOffice() {
    static const FloorLayout office{
        40,
        25,
        buildWalls(),
        {{"会議室A", {4, 4.5}}, {"会議室B", {11.5, 4.5}}, {"ラボ", {19, 6}},      {"EV・階段", {26, 4.5}},
        {"執務室", {20, 13}},  {"役員室", {3.5, 21.5}},  {"給湯室", {36, 21.5}},},
    };
    return office;
}

}  // namespace nimbrela
