#pragma once

// The walls crossed on the way from one transmitter to every place of a
// floor. Computing the crossings of every cell's straight line anew would
// test each wall for each of millions of cells; instead the directions
// around the transmitter are cut into narrow rays, each wall is entered only
// into the rays its angular span covers (so the cost follows what each wall
// shadows, not walls × cells), and a place looks up the ray of its direction
// and the crossings nearer than itself.

#include <array>
#include <cstdint>
#include <vector>

#include "survey/planning/FloorDesign.h"

namespace nimbrela::survey {

// Whether the segments p1–p2 and q1–q2 cross (touching at an end does not count).
bool segmentsCross(PlanPoint p1, PlanPoint p2, PlanPoint q1, PlanPoint q2);

// The loss of the walls the straight line from `from` to `to` crosses, per band.
std::array<double, kBandCount> crossedLossDb(PlanPoint from, PlanPoint to, const std::vector<PlanWall>& walls,
                                             const std::vector<WallMaterial>& materials);

class WallCrossings {
public:
    static constexpr int kRays = 8192;  // about 0.04° each: 4 cm wide 50 m away

    WallCrossings() = default;
    WallCrossings(PlanPoint from, const std::vector<PlanWall>& walls, const std::vector<WallMaterial>& materials);

    // The loss of the walls between the transmitter and `to`, by band.
    const std::array<float, kBandCount>& lossDb(PlanPoint to) const;

private:
    struct Crossing {
        float distanceM = 0;
        std::array<float, kBandCount> totalDb{};  // of this crossing and all nearer ones
    };
    int rayOf(double dx, double dy) const;

    PlanPoint from_;
    std::vector<uint32_t> start_;  // ray r holds crossings_[start_[r] .. start_[r + 1]), nearest first
    std::vector<Crossing> crossings_;
};

}  // namespace nimbrela::survey
