#include "survey/planning/WallCrossings.h"

#include <algorithm>
#include <cmath>

namespace nimbrela::survey {

namespace {

double cross(PlanPoint o, PlanPoint a, PlanPoint b) {
    return (a.xM - o.xM) * (b.yM - o.yM) - (a.yM - o.yM) * (b.xM - o.xM);
}

// A row exactly level with the transmitter is moved by this much, so that
// every line of sight to it leaves the transmitter's own line.
constexpr double kLevelShiftM = 1e-7;

}  // namespace

bool segmentsCross(PlanPoint p1, PlanPoint p2, PlanPoint q1, PlanPoint q2) {
    const double d1 = cross(q1, q2, p1), d2 = cross(q1, q2, p2);
    const double d3 = cross(p1, p2, q1), d4 = cross(p1, p2, q2);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0;
}

double distanceToSegment(PlanPoint p, PlanPoint a, PlanPoint b) {
    const double dx = b.xM - a.xM, dy = b.yM - a.yM;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.xM - a.xM) * dx + (p.yM - a.yM) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.xM - a.xM - t * dx, p.yM - a.yM - t * dy);
}

std::array<double, kBandCount> crossedLossDb(PlanPoint from, PlanPoint to, const std::vector<PlanWall>& walls,
                                             const std::vector<WallMaterial>& materials) {
    std::array<double, kBandCount> loss{};
    for (const PlanWall& w : walls) {
        if (w.material >= materials.size() || !segmentsCross(from, to, w.a, w.b)) continue;
        for (int b = 0; b < kBandCount; ++b) loss[b] += materials[w.material].lossDb[b];
    }
    return loss;
}

void rowWallLossDb(PlanPoint from, const std::vector<PlanWall>& walls, const std::vector<WallMaterial>& materials,
                   const GridSpec& spec, int row, std::vector<float>& loss) {
    const size_t columns = static_cast<size_t>(std::max(0, spec.columns));
    // First the changes at each column (one more for the end), then their running sums.
    loss.assign(kBandCount * (columns + 1), 0.0f);
    double rowY = spec.centre(0, row).yM;
    if (std::abs(rowY - from.yM) < kLevelShiftM) rowY = from.yM + kLevelShiftM;
    const double toRow = rowY - from.yM;
    const double low = std::min(from.yM, rowY), high = std::max(from.yM, rowY);
    for (const PlanWall& w : walls) {
        if (w.material >= materials.size()) continue;
        // The part of the wall strictly between the transmitter's level and the row's.
        PlanPoint a = w.a, b = w.b;
        if (a.yM > b.yM) std::swap(a, b);
        if (b.yM <= low || a.yM >= high) continue;
        const auto atY = [&](double y) {
            const double t = (y - a.yM) / (b.yM - a.yM);
            return PlanPoint{a.xM + t * (b.xM - a.xM), y};
        };
        // Cut at the row, and not quite at the transmitter's level, where the
        // projection runs off to infinity.
        const double margin = 1e-6 * std::abs(toRow);
        const double cutLow = toRow > 0 ? low + margin : low, cutHigh = toRow > 0 ? high : high - margin;
        const PlanPoint p = a.yM < cutLow ? atY(cutLow) : a;
        const PlanPoint q = b.yM > cutHigh ? atY(cutHigh) : b;
        if (q.yM <= p.yM && a.yM != b.yM) continue;
        // Where the lines of sight through the cut wall's ends reach the row.
        const auto project = [&](PlanPoint e) { return from.xM + (e.xM - from.xM) * toRow / (e.yM - from.yM); };
        double x0 = project(p), x1 = project(q);
        if (x0 > x1) std::swap(x0, x1);
        // The cells whose centres lie strictly inside (x0, x1).
        const double c0 = std::floor((x0 - spec.origin.xM) / spec.cellM - 0.5) + 1;
        const double c1 = std::ceil((x1 - spec.origin.xM) / spec.cellM - 0.5);  // one past the last
        const auto first = static_cast<size_t>(std::clamp(c0, 0.0, static_cast<double>(columns)));
        const auto end = static_cast<size_t>(std::clamp(c1, 0.0, static_cast<double>(columns)));
        if (first >= end) continue;
        for (int band = 0; band < kBandCount; ++band) {
            const auto dB = static_cast<float>(materials[w.material].lossDb[band]);
            loss[band * (columns + 1) + first] += dB;
            loss[band * (columns + 1) + end] -= dB;
        }
    }
    for (int band = 0; band < kBandCount; ++band) {
        float sum = 0;
        for (size_t c = 0; c < columns; ++c) {
            sum += loss[band * (columns + 1) + c];
            loss[band * columns + c] = sum;
        }
    }
    loss.resize(kBandCount * columns);
}

}  // namespace nimbrela::survey
