#include "wlan/demo/DemoSignal.h"

#include <algorithm>
#include <cmath>

#include "wlan/demo/DemoChannels.h"
#include "wlan/demo/DemoFloor.h"
#include "wlan/demo/DemoNoise.h"

namespace nimbrela::demo {

namespace {

// Indoor office with the walls counted apart: close to free space.
constexpr double kPathLossExponent = 2.2;
constexpr double kStoreyM = 3.5;         // a radio upstairs is this much higher
constexpr double kShadowSpacingM = 3.0;  // shadowing varies over about this distance
constexpr double kShadowSigmaDb = 3.0;
constexpr uint64_t kShadowSalt = 0x53484144;  // "SHAD"

// Losses by wall kind at 2.4, 5 and 6 GHz.
double kindLossDb(WallKind kind, uint32_t frequencyMhz) {
    const int band = frequencyMhz < 3000 ? 0 : frequencyMhz < 5925 ? 1 : 2;
    static constexpr double kLoss[3][3] = {
        {12, 16, 18},  // concrete
        {3, 4, 5},     // plasterboard
        {2, 3, 4},     // glass
    };
    return kLoss[static_cast<int>(kind)][band];
}

constexpr double kFloorLossDb[3] = {15, 18, 20};

double cross(PlanPoint o, PlanPoint a, PlanPoint b) {
    return (a.xM - o.xM) * (b.yM - o.yM) - (a.yM - o.yM) * (b.xM - o.xM);
}

bool segmentsCross(PlanPoint p1, PlanPoint p2, PlanPoint q1, PlanPoint q2) {
    const double d1 = cross(q1, q2, p1), d2 = cross(q1, q2, p2);
    const double d3 = cross(p1, p2, q1), d4 = cross(p1, p2, q2);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0;
}

// About normal with the given spread, from one hash (the sum of four uniform parts).
double normalish(uint64_t hash, double sigma) {
    double sum = 0;
    for (int i = 0; i < 4; ++i) sum += static_cast<double>((hash >> (16 * i)) & 0xFFFF) / 65535.0;
    // Four uniforms on 0..1 have mean 2 and variance 1/3.
    return (sum - 2.0) * std::sqrt(3.0) * sigma;
}

double shadowAt(size_t apIndex, PlanPoint at, uint64_t seed) {
    const double gx = at.xM / kShadowSpacingM, gy = at.yM / kShadowSpacingM;
    const double fx = std::floor(gx), fy = std::floor(gy);
    const auto node = [&](double x, double y) {
        const auto ix = static_cast<uint64_t>(static_cast<int64_t>(x) + 1000);
        const auto iy = static_cast<uint64_t>(static_cast<int64_t>(y) + 1000);
        return normalish(noiseHash(seed, kShadowSalt + apIndex, ix, iy), kShadowSigmaDb);
    };
    // Smoothstep between the lattice nodes, so the field has no creases.
    const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = smooth(gx - fx), ty = smooth(gy - fy);
    const double top = node(fx, fy) * (1 - tx) + node(fx + 1, fy) * tx;
    const double bottom = node(fx, fy + 1) * (1 - tx) + node(fx + 1, fy + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

}  // namespace

double wallLossDb(PlanPoint from, PlanPoint to, uint32_t frequencyMhz) {
    double loss = 0;
    for (const Wall& w : demoOffice().walls) {
        if (segmentsCross(from, to, w.a, w.b)) loss += kindLossDb(w.kind, frequencyMhz);
    }
    return loss;
}

double modelRssiDbm(size_t apIndex, uint8_t channel, PlanPoint at, uint64_t seed) {
    const ApSpec& ap = apTable().at(apIndex);
    const ApSite& site = siteOf(apIndex);
    const uint32_t mhz = channelFrequencyMhz(ap.band, channel);
    // Free-space loss over the first metre, then the indoor slope.
    const double firstMetreDb = 20.0 * std::log10(static_cast<double>(mhz)) - 27.55;
    const double d = std::max(1.0, std::hypot(at.xM - site.at.xM, at.yM - site.at.yM, kStoreyM * site.floorsAway));
    const int band = mhz < 3000 ? 0 : mhz < 5925 ? 1 : 2;
    // A radio upstairs or downstairs reaches down through the slab, not
    // through this floor's walls.
    const double obstacles = site.floorsAway > 0 ? site.floorsAway * kFloorLossDb[band] : wallLossDb(site.at, at, mhz);
    const double loss = firstMetreDb + 10.0 * kPathLossExponent * std::log10(d) + obstacles;
    return site.eirpDbm - loss + shadowAt(apIndex, at, seed);
}

}  // namespace nimbrela::demo
