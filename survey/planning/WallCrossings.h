#pragma once

// The walls crossed on the way from a transmitter to places of a floor.
//
// A raster has millions of cells; testing every wall against every cell's
// line of sight would be walls × cells per AP. Instead, for one row of cells
// at a time: the lines from the transmitter to a row's cells that cross a
// wall are exactly those reaching the row between the two points where the
// wall's ends, seen from the transmitter, project onto the row (after the
// wall is cut to the strip between the transmitter and the row). So each
// wall adds its loss over one interval of the row, and one running sum over
// the row gives every cell's loss: walls + cells per row, and exact.

#include <array>
#include <vector>

#include "survey/maps/MapGrid.h"
#include "survey/planning/FloorDesign.h"

namespace nimbrela::survey {

// Whether the segments p1–p2 and q1–q2 cross (touching at an end does not count).
bool segmentsCross(PlanPoint p1, PlanPoint p2, PlanPoint q1, PlanPoint q2);

// The distance from `p` to the segment a–b.
double distanceToSegment(PlanPoint p, PlanPoint a, PlanPoint b);

// The loss of the walls the straight line from `from` to `to` crosses, per band.
std::array<double, kBandCount> crossedLossDb(PlanPoint from, PlanPoint to, const std::vector<PlanWall>& walls,
                                             const std::vector<WallMaterial>& materials);

// The loss of the walls crossed from `from` to the centre of every cell of
// row `row` of `spec`, per band: loss[band × columns + column].
void rowWallLossDb(PlanPoint from, const std::vector<PlanWall>& walls, const std::vector<WallMaterial>& materials,
                   const GridSpec& spec, int row, std::vector<float>& loss);

}  // namespace nimbrela::survey
