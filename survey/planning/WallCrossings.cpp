#include "survey/planning/WallCrossings.h"

#include <algorithm>
#include <cmath>

namespace nimbrela::survey {

namespace {

double cross(PlanPoint o, PlanPoint a, PlanPoint b) {
    return (a.xM - o.xM) * (b.yM - o.yM) - (a.yM - o.yM) * (b.xM - o.xM);
}

// A monotonic stand-in for the angle of (dx, dy), in [0, 4): cheaper than
// atan2 and just as good for sorting directions into rays.
double pseudoAngle(double dx, double dy) {
    const double p = dx / (std::abs(dx) + std::abs(dy));
    return dy < 0 ? 3 + p : 1 - p;
}

// Where the ray from `o` along (dx, dy) meets the segment a–b, as a multiple
// of (dx, dy); negative when it does not.
double rayHit(PlanPoint o, double dx, double dy, PlanPoint a, PlanPoint b) {
    const double ex = b.xM - a.xM, ey = b.yM - a.yM;
    const double den = dx * ey - dy * ex;
    if (den == 0) return -1;
    const double ax = a.xM - o.xM, ay = a.yM - o.yM;
    const double t = (ax * ey - ay * ex) / den;
    const double s = (ax * dy - ay * dx) / den;
    return s >= 0 && s <= 1 ? t : -1;
}

}  // namespace

bool segmentsCross(PlanPoint p1, PlanPoint p2, PlanPoint q1, PlanPoint q2) {
    const double d1 = cross(q1, q2, p1), d2 = cross(q1, q2, p2);
    const double d3 = cross(p1, p2, q1), d4 = cross(p1, p2, q2);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0;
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

int WallCrossings::rayOf(double dx, double dy) const {
    if (dx == 0 && dy == 0) return 0;
    const int r = static_cast<int>(pseudoAngle(dx, dy) * (kRays / 4.0) + 0.5);
    return r >= kRays ? r - kRays : r;
}

WallCrossings::WallCrossings(PlanPoint from, const std::vector<PlanWall>& walls,
                             const std::vector<WallMaterial>& materials)
    : from_(from) {
    struct Hit {
        uint32_t ray;
        float distanceM;
        uint32_t material;
    };
    std::vector<Hit> hits;
    for (const PlanWall& w : walls) {
        if (w.material >= materials.size()) continue;
        const double ax = w.a.xM - from.xM, ay = w.a.yM - from.yM, bx = w.b.xM - from.xM, by = w.b.yM - from.yM;
        if (cross(from, w.a, w.b) == 0) continue;  // seen edge on: no ray crosses it
        // The rays between the ends' directions, the short way round.
        int first = rayOf(ax, ay), last = rayOf(bx, by);
        if (cross(from, w.a, w.b) < 0) std::swap(first, last);
        // The pseudo-angle grows the way a positive cross product turns.
        const int span = (last - first + kRays) % kRays;
        for (int k = 0; k <= span + 1; ++k) {
            const int ray = (first - 1 + k + kRays) % kRays;
            // The ray's direction: the middle of its share of the pseudo-angle.
            const double p = ray * (4.0 / kRays);
            double dx, dy;
            if (p < 2) {
                dx = 1 - p;
                dy = 1 - std::abs(dx);
            } else {
                dx = p - 3;
                dy = -(1 - std::abs(dx));
            }
            const double t = rayHit(from, dx, dy, w.a, w.b);
            if (t <= 0) continue;
            hits.push_back({static_cast<uint32_t>(ray), static_cast<float>(t * std::hypot(dx, dy)), w.material});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.ray != b.ray ? a.ray < b.ray : a.distanceM < b.distanceM;
    });
    start_.assign(kRays + 1, 0);
    for (const Hit& h : hits) ++start_[h.ray + 1];
    for (int r = 0; r < kRays; ++r) start_[r + 1] += start_[r];
    crossings_.resize(hits.size());
    for (size_t i = 0; i < hits.size(); ++i) {
        Crossing c;
        c.distanceM = hits[i].distanceM;
        const bool sameRay = i > 0 && hits[i - 1].ray == hits[i].ray;
        for (int b = 0; b < kBandCount; ++b) {
            c.totalDb[b] = (sameRay ? crossings_[i - 1].totalDb[b] : 0.0f) +
                           static_cast<float>(materials[hits[i].material].lossDb[b]);
        }
        crossings_[i] = c;
    }
}

const std::array<float, kBandCount>& WallCrossings::lossDb(PlanPoint to) const {
    static const std::array<float, kBandCount> kNone{};
    if (start_.empty()) return kNone;
    const double dx = to.xM - from_.xM, dy = to.yM - from_.yM;
    const int ray = rayOf(dx, dy);
    const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    const std::array<float, kBandCount>* loss = &kNone;
    for (uint32_t i = start_[ray]; i < start_[ray + 1] && crossings_[i].distanceM < d; ++i) {
        loss = &crossings_[i].totalDb;
    }
    return *loss;
}

}  // namespace nimbrela::survey
